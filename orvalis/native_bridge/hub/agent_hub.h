#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/native_bridge/agents/agent_host.h"
#include "orvalis/native_bridge/agents/base_account_agent.h"
#include "orvalis/native_bridge/agents/base_ad_agent.h"
#include "orvalis/native_bridge/agents/base_special_agent.h"
#include "orvalis/native_bridge/agents/sdk_callback.h"
#include "orvalis/native_bridge/agents/user_info.h"
#include "orvalis/platform/scene/component_registry.h"

namespace CoreKit {

class OrvalisMainThreadDispatcher;

/// The way into the channel's SDK. It creates the agents that the distribution configuration names, links them to the
/// native ones once those are announced, and then has the SDK initialised. Main thread only, unless a member says
/// otherwise.
class ORVALIS_API AgentHub : public Orvalis::Component, public Agent::AgentHost {
 public:
  using UserInfo = Sdk::Agent::Param::UserInfo;

  /// The start hook, which `RegisterNativeBridge` subscribes.
  static void CreateHubOnStart();

  /// Creates the hub, on the object "AgentHub" that survives scene loads, unless it is there. Once it is, any thread
  /// may ask.
  static AgentHub& Instance();

  /// Whether there is a hub and none of its account agents still waits for its SDK. Safe from any thread.
  static bool Inited();

  SdkCallback& Callback() override { return callback_; }

  /// Never null. A logout puts a new record in its place, and leaves the old one as it was.
  std::shared_ptr<UserInfo> userInfo() const override { return userInfo_; }
  void ResetUserInfo() override { userInfo_ = std::make_shared<UserInfo>(); }

  Orvalis::Handle<CoreKit::OrvalisMainThreadDispatcher> OrvalisMainThreadDispatcher() const { return dispatcher_; }

  // The agents, in the order of their creation: accounts, ads, special ones.

  /// The first of its kind. A kind that is not configured has an empty agent; only when none of the configured ones
  /// could be created do these throw `InvalidOperationError`.
  Agent::BaseAccountAgent& Account() const;
  Agent::BaseAdAgent& Ad() const override;
  Agent::BaseSpecialAgent& Special() const;

  /// Empty if there is none of that type.
  Orvalis::Handle<Agent::BaseAccountAgent> GetAccountAgent(Config::UniversalSdkType universalType) const;
  Orvalis::Handle<Agent::BaseAdAgent> GetAdAgent(Config::UniversalSdkType universalType) const;

  template <class T>
  Orvalis::Handle<T> GetAgent() const {
    const auto agents = GetAgents<T>();
    return agents.empty() ? Orvalis::Handle<T>() : agents.front();
  }

  template <class T>
  std::vector<Orvalis::Handle<T>> GetAgents() const {
    std::vector<Orvalis::Handle<T>> found;
    for (const auto& agent : agents_) {
      if (const Orvalis::Handle<T> match = agent.As<T>()) found.push_back(match);
    }
    return found;
  }

  template <class Interface>
  std::vector<Orvalis::Handle<Interface>> GetInterfaces() const {
    return GetAgents<Interface>();
  }

  // Start-up, which the hub drives itself.

  /// Does nothing once it has succeeded. A configuration that is missing throws; one that cannot be read is logged.
  void CreateAgents();

  /// Adds the agent that `config` names on a new child, without listing it. Empty if its class is unknown or no `T`.
  template <std::derived_from<Agent::SdkAgent> T>
  Orvalis::Handle<T> CreateHostAgent(const std::shared_ptr<const Config::AgentConfig>& config) {
    const std::optional<std::string> className = FindAgentClass(config.get(), typeid(T));
    if (!className || !Orvalis::ComponentRegistry::Current().Derives<T>(*className)) return {};
    return AddAgent(*className, config).As<T>();
  }

  /// Links and has the SDK initialised, if both sides have their agents.
  void LinkAgentsAndInit();
  /// An agent that fails to link is logged, and the others are still linked.
  void LinkAgents();

  /// The class name of the agent's native counterpart; empty if it has none.
  static std::string GetAndroidAgentName(const Orvalis::Handle<Agent::SdkAgent>& agent);
  Orvalis::native::Object GetAndroidAgent(const std::string& agentName);
  virtual void callInitSdk();

  // Other threads.

  static void InitMainThread();
  static void SetMainThreadId(std::thread::id thread);

  /// True if this attached the calling thread to the native layer; the caller must then detach it.
  [[nodiscard]] static bool TryAttachCurrentThreadToJvm();
  /// Runs `action` here and now, attached for as long as it takes. What it throws reaches the caller.
  static void CallJNIWithSafeThread(const std::function<void()>& action);

  // The host activity. Without one, its calls throw `native::Failure`.

  /// Empty if there is none. Safe from any attached thread.
  Orvalis::native::Object hostActivity() override;

  /// Each enters what is not empty in the user record, and sends all of the record.
  void callEnterServer(const std::string& serverId, const std::string& serverName);
  void callCreateRole(const std::string& roleId, const std::string& roleName);
  void callEnterGame(const std::string& roleLevel, const std::string& roleName, const std::string& roleId);
  void callRoleLevelUp(const std::string& roleLevel);

  void toast(const std::string& message) override { hostActivity().Call("toast", message); }
  bool callCanShowExitDialog() { return hostActivity().Call<bool>("callCanShowExitDialog"); }
  std::string callGetChannelId() { return hostActivity().Call<std::string>("callGetChannelId"); }
  std::string callGetChannelTag() { return hostActivity().Call<std::string>("callGetChannelTag"); }
  std::string callGetProduct() { return hostActivity().Call<std::string>("callGetProduct"); }
  void callShowPrivacy() { hostActivity().Call("callShowPrivacy"); }
  std::string callGetPrivacyJsonInfo(const std::string& key) {
    return hostActivity().Call<std::string>("callGetPrivacyJsonInfo", key);
  }
  std::string callGetProtocolsJson() { return hostActivity().Call<std::string>("callGetProtocolsJson"); }
  void callInitAudioFocusAgent() { hostActivity().Call("callInitAudioFocusAgent"); }
  bool callRequestAudioFocus() { return hostActivity().Call<bool>("callRequestAudioFocus"); }
  void callAbandonAudioFocus() { hostActivity().Call("callAbandonAudioFocus"); }
  void callSetGameVersion(const std::string& gameVersion) { hostActivity().Call("callSetGameVersion", gameVersion); }
  std::string callGetGameVersion() { return hostActivity().Call<std::string>("callGetGameVersion"); }

  // Messages from the native side.

  /// Each one links and initialises anew.
  void recvAndroidAgentCreated();
  void recvAudioFocusResult(const std::string& extra) { callback_.OnAudioFocus(extra); }
  void recvDisAgreePrivacy(const std::string& extra) { callback_.OnDisAgreePrivacy(extra); }
  void recvCancelUpdate(const std::string& extra) { callback_.OnCancelUpdate(extra); }
  virtual void recvConfigurationChanged(const std::string& args) { callback_.OnConfigurationChanged(args); }

  static constexpr auto kMessages =
      std::tuple{Orvalis::Message("recvAndroidAgentCreated", &AgentHub::recvAndroidAgentCreated),
                 Orvalis::Message("recvAudioFocusResult", &AgentHub::recvAudioFocusResult),
                 Orvalis::Message("recvDisAgreePrivacy", &AgentHub::recvDisAgreePrivacy),
                 Orvalis::Message("recvCancelUpdate", &AgentHub::recvCancelUpdate),
                 Orvalis::Message("recvConfigurationChanged", &AgentHub::recvConfigurationChanged)};

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  void OnFixedStep() override;

  template <class Kind, class KindConfig>
  void CreateAgentsOfKind(std::vector<std::shared_ptr<KindConfig>> configs);
  static std::optional<std::string> FindAgentClass(const Config::AgentConfig* config, const std::type_info& kind);
  Orvalis::Handle<Agent::SdkAgent> AddAgent(const std::string& className,
                                            const std::shared_ptr<const Config::AgentConfig>& config);
  void PublishInited() const override;
  void SendUserInfo(std::string_view method, const Sdk::Agent::Param::UserInfoProperties& update);

  SdkCallback callback_;
  std::shared_ptr<UserInfo> userInfo_ = std::make_shared<UserInfo>();
  Orvalis::Handle<CoreKit::OrvalisMainThreadDispatcher> dispatcher_;
  std::vector<Orvalis::Handle<Agent::SdkAgent>> agents_;
  bool hostAgentsCreated_ = false;
  bool androidAgentsCreated_ = false;

  std::mutex activityMutex_;
  Orvalis::native::Object hostActivity_;
};

}  // namespace CoreKit
