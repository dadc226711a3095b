#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/http/address.h"

namespace Orvalis {

/// Resolves names through the device's HTTP-DNS service rather than the system's resolver. Safe from any thread.
class ORVALIS_API SafeDNSResolver {
 public:
  /// The host's IPv4 addresses, in the service's order. It never fails and never needs the main thread: whatever goes
  /// wrong, even with a single entry, gives no address at all.
  static Task<std::vector<http::IpAddress>> Resolve(std::string domain);

  static bool IsOSSupported();
  static bool IsIPAddress(std::string_view ipOrDoamin) { return http::IpAddress::TryParse(ipOrDoamin).has_value(); }
};

}  // namespace Orvalis
