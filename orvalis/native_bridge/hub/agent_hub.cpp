#include "orvalis/native_bridge/hub/agent_hub.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/scope_exit.h"
#include "orvalis/native_bridge/agents/internal/throttle_utils.h"
#include "orvalis/native_bridge/agents/main_thread_dispatcher.h"
#include "orvalis/native_bridge/config/sdk_config_manager.h"
#include "orvalis/native_bridge/reflection/internal/reflection_util.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/native/attach.h"
#include "orvalis/platform/scene/scene_object.h"

namespace CoreKit {

using namespace Orvalis;
using Agent::BaseAccountAgent;
using Agent::BaseAdAgent;
using Agent::BaseSpecialAgent;
using Agent::SdkAgent;

namespace {

/// What other threads may read of the hub.
struct Published {
  static Published& Current() { return Runtime::Current().Slot<Published>(); }

  std::atomic<AgentHub*> Hub = nullptr;
  std::atomic<bool> Inited = false;
  std::atomic<std::thread::id> MainThread;
};

template <class Kind>
Kind& FirstOfKind(const AgentHub& hub) {
  if (const Handle<Kind> agent = hub.GetAgent<Kind>()) return *agent;
  throw InvalidOperationError(fmt::format("The agent hub has no {}.", TypeName<Kind>()));
}

template <class Kind>
Handle<Kind> FirstOfType(const AgentHub& hub, Config::UniversalSdkType type) {
  for (const Handle<Kind>& agent : hub.GetAgents<Kind>()) {
    if (agent->agentConfig() && agent->agentConfig()->universalType == type) return agent;
  }
  return {};
}

}  // namespace

// Lifetime.

void AgentHub::CreateHubOnStart() {
  InitMainThread();
  Instance();
}

AgentHub& AgentHub::Instance() {
  if (AgentHub* hub = Published::Current().Hub) return *hub;
  const Handle<SceneObject> object = SceneObject::Create("AgentHub");
  object->KeepAcrossScenes();
  return *object->AddComponent<AgentHub>();
}

// Declared with the agents, which stand below the hub.
Agent::AgentHost& SdkAgent::Hub() { return AgentHub::Instance(); }

void AgentHub::OnWake() {
  // First of all, since an agent may ask for the hub while it is being created.
  Published::Current().Hub = this;
  const ScopeExit publish([this] { PublishInited(); });

  dispatcher_ = Object().AddComponent<CoreKit::OrvalisMainThreadDispatcher>();
  console::Info("[中台] 添加 OrvalisMainThreadDispatcher");
  CreateAgents();
}

void AgentHub::OnDestroy() {
  if (Published& published = Published::Current(); published.Hub == this) {
    published.Hub = nullptr;
    published.Inited = false;
  }
  const std::scoped_lock lock(activityMutex_);
  hostActivity_ = {};
}

void AgentHub::OnFixedStep() { Util::ThrottleUtils::Update(); }

bool AgentHub::Inited() { return Published::Current().Inited; }

void AgentHub::PublishInited() const {
  Published& published = Published::Current();
  if (published.Hub != this) return;
  published.Inited = std::ranges::all_of(GetAgents<BaseAccountAgent>(), &SdkAgent::SdkInited);
}

// Finding agents.

BaseAccountAgent& AgentHub::Account() const { return FirstOfKind<BaseAccountAgent>(*this); }
BaseAdAgent& AgentHub::Ad() const { return FirstOfKind<BaseAdAgent>(*this); }
BaseSpecialAgent& AgentHub::Special() const { return FirstOfKind<BaseSpecialAgent>(*this); }

Handle<BaseAccountAgent> AgentHub::GetAccountAgent(Config::UniversalSdkType universalType) const {
  return FirstOfType<BaseAccountAgent>(*this, universalType);
}

Handle<BaseAdAgent> AgentHub::GetAdAgent(Config::UniversalSdkType universalType) const {
  return FirstOfType<BaseAdAgent>(*this, universalType);
}

// Creating agents.

void AgentHub::CreateAgents() {
  if (hostAgentsCreated_) return;
  const auto game = Config::SdkConfigManager::gameConfig();
  if (!game) {
    console::Error("The agent hub creates no agents, because the distribution configuration cannot be read.");
    return;
  }

  const Config::SdkConfigBuild& build = game->Distro.BuildConfig;
  CreateAgentsOfKind<BaseAccountAgent>(build.accountAgentConfigs);
  CreateAgentsOfKind<BaseAdAgent>(build.adAgentConfigs);
  CreateAgentsOfKind<BaseSpecialAgent>(build.specialAgentConfigs);
  hostAgentsCreated_ = true;
  PublishInited();
  LinkAgentsAndInit();
}

template <class Kind, class KindConfig>
void AgentHub::CreateAgentsOfKind(std::vector<std::shared_ptr<KindConfig>> configs) {
  if (configs.empty()) configs.push_back(KindConfig::Empty());
  for (const auto& config : configs) {
    const Handle<Kind> agent = CreateHostAgent<Kind>(config);
    if (!agent) continue;
    agents_.push_back(agent);
    console::Info(fmt::format("Create Agent {} : {}", agent->ClassName(), agent->Object().Name()));
  }
}

std::optional<std::string> AgentHub::FindAgentClass(const Config::AgentConfig* config, const std::type_info& kind) {
  if (!config) {
    console::Error(fmt::format("Try Create {} with null config", TypeName(kind)));
    return std::nullopt;
  }
  const std::string name = config->hostAgentName();
  if (name.empty()) return std::nullopt;

  std::string fullName = "CoreKit.Agent." + name;
  if (Util::ReflectionUtil::GetTypeInAllAssembly(fullName)) return fullName;
  console::Error("Class Not Fount: " + fullName);
  return std::nullopt;
}

Handle<SdkAgent> AgentHub::AddAgent(const std::string& className,
                                    const std::shared_ptr<const Config::AgentConfig>& config) {
  return SceneObject::Create({}, Object())->AddComponent(className).As<SdkAgent>()->Setup(config);
}

// Linking.

void AgentHub::recvAndroidAgentCreated() {
  androidAgentsCreated_ = true;
  LinkAgentsAndInit();
}

void AgentHub::LinkAgentsAndInit() {
  if (!hostAgentsCreated_ || !androidAgentsCreated_) return;
  LinkAgents();
  callInitSdk();
}

void AgentHub::LinkAgents() {
  for (const Handle<SdkAgent>& agent : GetAgents<SdkAgent>()) {
    const std::string name = GetAndroidAgentName(agent);
    if (name.empty()) continue;
    try {
      agent->LinkAgent(GetAndroidAgent(name));
    } catch (const std::exception& error) {
      // A channel whose ads cannot be set up must still let its players log in.
      console::Error(fmt::format("Linking {} failed: {}", name, Describe(error)));
    }
  }
}

std::string AgentHub::GetAndroidAgentName(const Handle<SdkAgent>& agent) {
  if (!agent || !agent->agentConfig()) return {};
  const auto& info = agent->agentConfig()->androidAgentInfo;
  if (!info || info->androidAgent == Config::AndroidAgentType::None) return {};
  return fmt::format("com.orvalis.sdk.agent.{}Agent", info->androidAgent);
}

native::Object AgentHub::GetAndroidAgent(const std::string& agentName) {
  console::Info("Try get android agent : " + agentName);
  if (agentName.empty()) return {};
  return hostActivity().Call<native::Object>("getUnlinkAgent", agentName);
}

void AgentHub::callInitSdk() {
  console::Info("callInitSdk");
  hostActivity().Call("callInitSdk");
}

// Other threads.

void AgentHub::InitMainThread() {
  SetMainThreadId(std::this_thread::get_id());
  console::Info(fmt::format("[MT]Get MainThread Finish Current ThreadID:{}", CurrentThreadId()));
}

void AgentHub::SetMainThreadId(std::thread::id thread) { Published::Current().MainThread = thread; }

bool AgentHub::TryAttachCurrentThreadToJvm() {
  return std::this_thread::get_id() != Published::Current().MainThread && native::AttachThread();
}

void AgentHub::CallJNIWithSafeThread(const std::function<void()>& action) {
  const bool attached = TryAttachCurrentThreadToJvm();
  const ScopeExit detach([attached] {
    if (attached) native::DetachThread();
  });
  if (action) action();
}

// The host activity.

native::Object AgentHub::hostActivity() {
  const std::scoped_lock lock(activityMutex_);
  if (!hostActivity_) hostActivity_ = native::CurrentActivity();
  return hostActivity_;
}

void AgentHub::callEnterServer(const std::string& serverId, const std::string& serverName) {
  SendUserInfo("callEnterServer", {.ServerId = serverId, .ServerName = serverName});
}

void AgentHub::callCreateRole(const std::string& roleId, const std::string& roleName) {
  SendUserInfo("callCreateRole", {.RoleId = roleId, .RoleName = roleName});
}

void AgentHub::callEnterGame(const std::string& roleLevel, const std::string& roleName, const std::string& roleId) {
  SendUserInfo("callEnterGame", {.RoleId = roleId, .RoleName = roleName, .RoleLevel = roleLevel});
}

void AgentHub::callRoleLevelUp(const std::string& roleLevel) {
  SendUserInfo("callRoleLevelUp", {.RoleLevel = roleLevel});
}

void AgentHub::SendUserInfo(std::string_view method, const Sdk::Agent::Param::UserInfoProperties& update) {
  const std::string record = userInfo_->SetUserInfoProperties(update).ToString();
  hostActivity().Call(method, record);
}

}  // namespace CoreKit
