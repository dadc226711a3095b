#pragma once

#include <memory>
#include <optional>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/scene/engine.h"
#include "sample/options.h"
#include "sample/skipping_clock.h"
#include "sandbox/backend/backend.h"
#include "sandbox/backend/real_name_rules.h"
#include "sandbox/backend/services/consent.h"
#include "sandbox/device/device.h"
#include "sandbox/rpc/base_servers.h"
#include "sandbox/rpc/real_name_service.h"

namespace Orvalis::sample {

/// Made-up identity numbers, with valid check characters, that the sandbox's identity check knows.
inline constexpr const char* kChildIdNumber = "110105201201010031";
inline constexpr const char* kAdultIdNumber = "11010519900101007X";

/// The agreements and wording that the host's privacy screens hand over on a device with this locale.
sandbox::Consent HostConsent(const DeviceLocale& locale);

/// All that the library needs around it, set up in the order in which any host would do it. The game's backend runs
/// on loopback, with a root that is made for each run and pinned; it keeps its accounts in the data folder, serves the
/// build's patch and publishes a few announcements. Beside it run the base servers, on TLS under the same root, whose
/// sdk server answers the real-name calls, and the backend serves the real-name rule folders. The runtime's clock is
/// one that the tour may move ahead.
class Host {
 public:
  explicit Host(const Options& options);

  /// Starts the engine on the launcher's scene, which brings the game logic and its first scene.
  void Launch();

  sandbox::Device& Device() { return *device_; }
  /// Where the codes and mails that the game asks for arrive.
  sandbox::Backend& Backend() { return *backend_; }
  SkippingClock& Clock() { return *clock_; }

 private:
  void PublishGame(const DeviceLocale& locale);
  void PublishRealNameRules();

  const std::shared_ptr<SkippingClock> clock_;
  Runtime runtime_{{.Clock = clock_}};
  std::shared_ptr<sandbox::Device> device_;
  Engine engine_;
  std::optional<sandbox::Backend> backend_;
  std::optional<sandbox::BaseServers> baseServers_;
  std::optional<sandbox::RealNameService> realNames_;
  std::optional<sandbox::RealNameRuleFolders> ruleFolders_;
};

}  // namespace Orvalis::sample
