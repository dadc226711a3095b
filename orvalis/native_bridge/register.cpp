#include "orvalis/native_bridge/register.h"

#include "orvalis/base/type_name.h"
#include "orvalis/native_bridge/agents/base_native_agent.h"
#include "orvalis/native_bridge/agents/channels/account_agents.h"
#include "orvalis/native_bridge/agents/channels/internal/ad_agents.h"
#include "orvalis/native_bridge/agents/channels/internal/special_agents.h"
#include "orvalis/native_bridge/config/tooling/internal/attributes.h"
#include "orvalis/native_bridge/hub/agent_hub.h"
#include "orvalis/native_bridge/views/internal/view_classes.h"
#include "orvalis/platform/scene/engine.h"

namespace Orvalis {
namespace {

using namespace CoreKit;

template <class... Classes>
void RegisterByFullName() {
  (ComponentRegistry::Current().Register<Classes>(FullTypeName<Classes>()), ...);
}

void RegisterAgents() {
  using namespace Agent;
  RegisterByFullName<AndroidAccountAgent, ShangYouAccountAgent, EmptyAccountAgent>();
  RegisterByFullName<AndroidAdAgent, Game4399AdAgent, ShangYouAdAgent, EmptyAdAgent>();
  RegisterByFullName<AndroidSpecialAgent, Game4399SpecialAgent, GooglePlaySpecialAgent, iOSSpecialAgent,
                     EmptySpecialAgent>();
  RegisterByFullName<BaseNativeAgent>();
}

}  // namespace

void RegisterNativeBridge() {
  Config::RegisterConfigTypes();
  RegisterAgents();
  RegisterViewClasses();
  auto& hook = EngineEvents::Current().BeforeFirstScene;
  hook -= &AgentHub::CreateHubOnStart;
  hook += &AgentHub::CreateHubOnStart;
}

}  // namespace Orvalis
