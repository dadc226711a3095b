#pragma once

#include <memory>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/scene/engine.h"
#include "sample/options.h"
#include "sandbox/device/device.h"

namespace Orvalis::sample {

/// All that the library needs around it, set up in the order in which any host would do it.
class Host {
 public:
  explicit Host(const Options& options);

  sandbox::Device& Device() { return *device_; }

 private:
  Runtime runtime_;
  std::shared_ptr<sandbox::Device> device_;
  Engine engine_;
};

}  // namespace Orvalis::sample
