#include "orvalis/platform/device/device_host.h"

#include <optional>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"
#include "orvalis/base/io/file.h"
#include "orvalis/platform/installed.h"

namespace Orvalis::device {
namespace {

/// Held from the device's install to the runtime's end. Two runtimes on one device would each write their preferences
/// and files over the other's. The private folder stands for all the device's folders: it is the library's own, which
/// nothing lists or prunes, while the game reads the persistent one and a sync may clear it of what it does not know.
struct HeldFolder {
  std::optional<io::FolderLock> Lock;
};

}  // namespace

void Install(std::shared_ptr<DeviceHost> host) {
  HeldFolder& held = Runtime::Current().Slot<HeldFolder>();
  if (!host) throw ArgumentError("The device must not be null.");
  if (TryHost()) throw InvalidOperationError("The device can be installed only once.");
  io::FolderLock lock(host->Folders().Private);
  Installed<DeviceHost>::Set(std::move(host), "device");
  held.Lock.emplace(std::move(lock));
  Runtime::Current().SetErrorSink([](const std::exception_ptr& error) { console::Exception(error); });
}

DeviceHost& Host() {
  DeviceHost* host = TryHost();
  if (!host) throw InvalidOperationError("There is no device. The host must install one first.");
  return *host;
}

DeviceHost* TryHost() { return Installed<DeviceHost>::TryGet(); }

}  // namespace Orvalis::device
