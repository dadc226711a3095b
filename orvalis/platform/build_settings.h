#pragma once

#include <string>

namespace Orvalis {

/// Every value that belongs to one deployment of the library: endpoints, domains, pins, keys and module names. None of
/// them stands in the library itself. A module that needs one adds a member here.
struct BuildSettings {
  /// The public resolver that is pinged to wake the network.
  std::string PingAddress;

  /// Called by the host once, before any module starts. A second call throws `InvalidOperationError`.
  static void Install(BuildSettings settings);

  /// Safe from any thread, and valid until the runtime ends. Throws `InvalidOperationError` before `Install`.
  static const BuildSettings& Current();
};

}  // namespace Orvalis
