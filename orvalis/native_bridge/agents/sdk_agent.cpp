#include "orvalis/native_bridge/agents/sdk_agent.h"

#include <fmt/core.h>

#include "orvalis/base/json/json.h"
#include "orvalis/base/type_name.h"
#include "orvalis/native_bridge/agents/agent_host.h"
#include "orvalis/native_bridge/config/channel/agent_config.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/scene/scene_object.h"

namespace CoreKit::Agent {

using namespace Orvalis;

std::string SdkAgent::ClassName() const { return TypeName(typeid(*this)); }

void SdkAgent::OnWake() {
  const Handle<SceneObject> parent = Object().Parent();
  const auto nameAt = [&](int index) { return fmt::format("{}_{}", ClassName(), index); };
  int index = 0;
  while (parent && parent->Find(nameAt(index))) ++index;
  Object().SetName(nameAt(index));
}

void SdkAgent::OnDestroy() { Hold({}); }

SdkAgent& SdkAgent::Setup(std::shared_ptr<const Config::AgentConfig> config) {
  agentConfig_ = std::move(config);
  Init();
  return *this;
}

void SdkAgent::LinkAgent(native::Object nativeAgent) {
  if (!nativeAgent) {
    console::Error(Object().Name() + " Link Failed : AndroidAgent is Null!");
    return;
  }
  Hold(std::move(nativeAgent));
  const bool hasParams = agentConfig_ && agentConfig_->sdkParams;
  Call("callLinkAgent", GetPath(), hasParams ? json::Write(*agentConfig_->sdkParams) : std::string());
}

void SdkAgent::Hold(native::Object nativeAgent) {
  androidAgent_ = std::move(nativeAgent);
  androidClass_ = {};
}

native::Object SdkAgent::androidAgent() const {
  if (!Linked()) console::Error(ClassName() + "'s AndroidAgent not linked, but still try to access it. ");
  return androidAgent_;
}

void SdkAgent::SetSdkInited(bool inited) {
  sdkInited_ = inited;
  if (const Handle<AgentHost> hub = Object().GetComponentInParents<AgentHost>()) hub->PublishInited();
}

void SdkAgent::recvSdkInitSuccess(const std::string&) { SetSdkInited(true); }

std::string SdkAgent::GetPath() const {
  std::string path = Object().Path();
  console::Info(ClassName() + " Path Is " + path);
  return path;
}

void SdkAgent::Set(std::string_view field, const native::Value& value) const {
  if (const native::Object agent = androidAgent()) agent.Set(field, value);
}

void SdkAgent::SetStatic(std::string_view field, const native::Value& value) const {
  if (const native::Object agent = androidAgent()) agent.GetClass().SetStatic(field, value);
}

native::Ref SdkAgent::GetRawObject() const { return androidAgent().Raw(); }

native::Ref SdkAgent::GetRawClass() {
  if (const native::Object agent = androidAgent(); agent && !androidClass_) androidClass_ = agent.GetClass();
  return androidClass_.Raw();
}

void SdkAgent::InvokeSdkMethod(std::string_view methodName, std::string_view text) {
  if (!Receive(methodName, text)) console::Error(fmt::format("Method not found : {} in {}", methodName, ClassName()));
}

}  // namespace CoreKit::Agent
