#include "orvalis/platform/native/host.h"

#include <fmt/core.h>

#include <utility>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/installed.h"
#include "orvalis/platform/native/attach.h"
#include "orvalis/platform/scene/engine.h"

namespace Orvalis::native {

void Install(std::shared_ptr<Host> host) { Installed<Host>::Set(std::move(host), "native layer"); }

Host* TryHost() { return Installed<Host>::TryGet(); }

std::filesystem::path FilesFolder() {
  if (!TryHost()) {
    struct Reported {
      bool Done = false;
    };
    if (!std::exchange(Runtime::Current().Slot<Reported>().Done, true)) {
      console::Info(
          "This host has no native layer, so the persistent data folder stands for the activity's files folder.");
    }
    return device::PersistentFolder();
  }
  const AttachScope attached;
  const auto folder = CurrentActivity().Call<Object>("getFilesDir").Call<std::string>("toString");
  if (folder.empty()) throw Failure("The activity has no files folder.");
  return folder;
}

void DeliverMessage(std::string path, std::string method, std::string text) {
  Runtime::Current().Post(Context::Main, [path = std::move(path), method = std::move(method), text = std::move(text)] {
    if (Engine::IsRunning() && Engine::Current().Send(path, method, text)) return;
    console::Error(fmt::format("Nothing at {} receives the native message {}.", path, method));
  });
}

}  // namespace Orvalis::native
