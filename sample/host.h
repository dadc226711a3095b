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
/// on loopback, with a root that is made for each run and pinned.
class Host {
 public:
  explicit Host(const Options& options);

  sandbox::Device& Device() { return *device_; }

 private:
  Runtime runtime_;
  std::shared_ptr<sandbox::Device> device_;
  Engine engine_;
  std::optional<sandbox::Backend> backend_;
};

}  // namespace Orvalis::sample
