#include "orvalis/native_bridge/agents/base_native_agent.h"

#include "orvalis/native_bridge/agents/agent_host.h"
#include "orvalis/platform/scene/engine.h"

namespace CoreKit::Agent {

using namespace Orvalis;

void BaseNativeAgent::showExitDialog(const std::string& extra) { Hub().hostActivity().Call("showExitDialog", extra); }

void BaseNativeAgent::toast(const std::string& message) { Hub().toast(message); }

void BaseNativeAgent::InitScreenShotUtil(bool needRequestPermission) {
  native::Class::Require("com.orvalissdk.sdkbridge.util.ScreenShotUtil").CallStatic("Init", needRequestPermission);
}

std::string BaseNativeAgent::getAndroidID() const {
  return Hub().hostActivity().CallStatic<std::string>("getAndroidID");
}

void BaseNativeAgent::recvConfirmExit(const std::string&) { Engine::Current().RequestQuit(); }

void BaseNativeAgent::recvScreenShotNoPermission(const std::string& extra) {
  Hub().Callback().OnScreenShotNoPermission(extra);
}

void BaseNativeAgent::recvDetectScreenShot(const std::string& path) { Hub().Callback().OnDetectScreenShot(path); }

void BaseNativeAgent::recvMediaChange(const std::string& urlStr) { Hub().Callback().OnMediaChange(urlStr); }

}  // namespace CoreKit::Agent
