#pragma once

#include <memory>
#include <optional>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/scene/engine.h"
#include "sample/options.h"
#include "sandbox/backend/backend.h"
#include "sandbox/backend/services/consent.h"
#include "sandbox/device/device.h"

namespace Orvalis::sample {

/// The agreements and wording that the host's privacy screens hand over on a device with this locale.
sandbox::Consent HostConsent(const DeviceLocale& locale);

/// All that the library needs around it, set up in the order in which any host would do it. The game's backend runs
/// on loopback, with a root that is made for each run and pinned; it keeps its accounts in the data folder, serves the
/// build's patch and publishes a few announcements.
class Host {
 public:
  explicit Host(const Options& options);

  /// Starts the engine on the launcher's scene, which brings the game logic and its first scene.
  void Launch();

  sandbox::Device& Device() { return *device_; }

 private:
  void PublishGame(const DeviceLocale& locale);

  Runtime runtime_;
  std::shared_ptr<sandbox::Device> device_;
  Engine engine_;
  std::optional<sandbox::Backend> backend_;
};

}  // namespace Orvalis::sample
