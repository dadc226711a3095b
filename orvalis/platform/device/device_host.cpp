#include "orvalis/platform/device/device_host.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"
#include "orvalis/platform/installed.h"

namespace Orvalis::device {

void Install(std::shared_ptr<DeviceHost> host) {
  Installed<DeviceHost>::Set(std::move(host), "device");
  Runtime::Current().SetErrorSink([](const std::exception_ptr& error) { console::Exception(error); });
}

DeviceHost& Host() {
  DeviceHost* host = TryHost();
  if (!host) throw InvalidOperationError("There is no device. The host must install one first.");
  return *host;
}

DeviceHost* TryHost() { return Installed<DeviceHost>::TryGet(); }

}  // namespace Orvalis::device
