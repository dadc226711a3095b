#include "orvalis/platform/native/host.h"

#include <fmt/core.h>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/installed.h"
#include "orvalis/platform/scene/engine.h"

namespace Orvalis::native {

void Install(std::shared_ptr<Host> host) { Installed<Host>::Set(std::move(host), "native layer"); }

Host* TryHost() { return Installed<Host>::TryGet(); }

void DeliverMessage(std::string path, std::string method, std::string text) {
  Runtime::Current().Post(Context::Main, [path = std::move(path), method = std::move(method), text = std::move(text)] {
    if (Engine::IsRunning() && Engine::Current().Send(path, method, text)) return;
    console::Error(fmt::format("Nothing at {} receives the native message {}.", path, method));
  });
}

}  // namespace Orvalis::native
