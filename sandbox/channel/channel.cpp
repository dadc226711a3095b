#include "sandbox/channel/channel.h"

#include <fmt/core.h>

#include "orvalis/base/json/parse.h"
#include "orvalis/platform/scene/engine.h"
#include "sandbox/channel/privacy_screen.h"

namespace Orvalis::sandbox {
namespace {

constexpr std::string_view kClassPrefix = "com.orvalis.sdk.agent.";
constexpr std::string_view kClassSuffix = "Agent";

std::set<std::string> AdIdsIn(const std::string& list) {
  const json::Value ads = json::Parse(list);
  std::set<std::string> ids;
  for (const json::Value& ad : ads.AsArray()) {
    if (const json::Value* id = ad.Find("adId")) ids.insert(id->Text());
  }
  return ids;
}

}  // namespace

Channel& Channel::Install(NativeSide& side, ChannelBehaviour behaviour) {
  const std::shared_ptr<Channel> channel(new Channel(side, std::move(behaviour)));
  channel->ScriptActivity();
  EngineEvents::Current().AfterFirstScene += {channel, [self = channel.get()] {
                                                if (self->Behaviour().AnnouncesAgents) self->AnnounceAgents();
                                              }};
  return *channel;
}

void Channel::Edit(const std::function<void(ChannelBehaviour&)>& change) {
  const std::scoped_lock lock(mutex_);
  change(behaviour_);
}

ChannelBehaviour Channel::Behaviour() const {
  const std::scoped_lock lock(mutex_);
  return behaviour_;
}

/// Runs `action` on an agent's state, under the lock.
template <class Action>
auto Channel::With(const std::string& type, Action action) {
  const std::scoped_lock lock(mutex_);
  return action(agents_[type]);
}

// Messages.

void Channel::AnnounceAgents() { SendToHub("recvAndroidAgentCreated"); }

void Channel::FinishInitialising() {
  std::unique_lock lock(mutex_);
  const auto agents = agents_;
  lock.unlock();
  for (const auto& [type, agent] : agents) {
    if (!agent.Path.empty()) Send(type, "recvSdkInitSuccess");
  }
}

void Channel::SendToHub(std::string method, std::string text) {
  side_.Send("AgentHub", std::move(method), std::move(text));
}

void Channel::Send(const std::string& type, std::string method, std::string text) {
  std::string path = With(type, [](const AgentState& agent) { return agent.Path; });
  if (path.empty()) throw native::Failure(fmt::format("The agent {} is not linked.", type));
  if (Behaviour().AnswersAtOnce) {
    Engine::Current().Send(path, method, text);
  } else {
    side_.Send(std::move(path), std::move(method), std::move(text));
  }
}

// The activity.

void Channel::ScriptActivity() {
  using Text = const std::string&;
  side_
      .Activity()
      // This script is the channel's owner, so the others can do with `this`.
      .Define("getUnlinkAgent", [self = shared_from_this()](Text className) { return self->FindAgent(className); })
      .Define("callInitSdk",
              [this] {
                if (Behaviour().Initialises) FinishInitialising();
              })
      .Define("callGetChannelId", [this] { return Behaviour().ChannelId; })
      .Define("callGetChannelTag", [this] { return Behaviour().ChannelTag; })
      .Define("callGetProduct", [this] { return Behaviour().Product; })
      .Define("callGetProtocolsJson", [this] { return Behaviour().ProtocolsJson; })
      .Define("callShowPrivacy",
              [this] { PrivacyScreen::Open(Behaviour().ProtocolsJson, [this] { SendToHub("recvDisAgreePrivacy"); }); })
      .Define("callGetPrivacyJsonInfo", [this](Text key) -> std::string { return Behaviour().PrivacyInfo[key]; })
      .Define("callCanShowExitDialog", [this] { return Behaviour().HasExitDialog; })
      .Define("callRequestAudioFocus", [this] { return Behaviour().GrantsAudioFocus; })
      .Define("callSetGameVersion",
              [this](Text version) {
                const std::scoped_lock lock(mutex_);
                gameVersion_ = version;
              })
      .Define("callGetGameVersion",
              [this] {
                const std::scoped_lock lock(mutex_);
                return gameVersion_;
              })
      .Accept({"callEnterServer", "callCreateRole", "callEnterGame", "callRoleLevelUp", "toast", "showExitDialog",
               "callInitAudioFocusAgent", "callAbandonAudioFocus"});
  side_.Class("com.orvalissdk.sdkbridge.util.ScreenShotUtil").Accept({"Init"});
}

NativeObject* Channel::FindAgent(std::string_view className) {
  if (!className.starts_with(kClassPrefix) || !className.ends_with(kClassSuffix)) return nullptr;
  className.remove_prefix(kClassPrefix.size());
  className.remove_suffix(kClassSuffix.size());
  const std::string type(className);
  return Behaviour().MissingAgents.contains(type) ? nullptr : &Agent(type);
}

// The agents.

NativeObject& Channel::Agent(const std::string& type) {
  return *With(type, [&](AgentState& state) {
    if (state.Object) return state.Object;
    NativeObject& agent = side_.NewObject(fmt::format("{}{}{}", kClassPrefix, type, kClassSuffix));
    agent.Define("callLinkAgent", [this, type](const std::string& path, const std::string& /*params*/) {
      With(type, [&](AgentState& linked) { linked.Path = path; });
    });
    agent.Define("callGetChannelId", [this] { return Behaviour().ChannelId; });

    // A type that names no kind, such as "IOS", serves all three.
    const bool account = type.ends_with("Account"), ads = type.ends_with("Ad"), special = type.ends_with("Special");
    if (!ads && !special) ScriptAccount(agent, type);
    if (!account && !special) ScriptAds(agent, type);
    if (!account && !ads) ScriptSpecial(agent);
    return state.Object = &agent;
  });
}

void Channel::ScriptAccount(NativeObject& agent, const std::string& type) {
  using Extra = const std::string&;
  const auto reportRealName = [this, type] { Send(type, "recvRealNameResult", Behaviour().RealNameResult); };
  agent.Define("callLogin", [this, type](Extra) { LogIn(type, "recvLogin"); })
      .Define("callSwitchUser", [this, type](Extra) { LogIn(type, "recvSwitchUser"); })
      .Define("callLogout",
              [this, type](Extra) {
                if (Behaviour().AnswersLogout) Send(type, "recvLogout");
              })
      .Define("callRealNameAuth", reportRealName)
      .Define("callRequestRealName", reportRealName)
      .Accept({"callLoginConfirmSuccess", "callVisitorBindAccount", "callShowAccountSetting"});
}

void Channel::LogIn(const std::string& type, const char* successMessage) {
  const ChannelBehaviour behaviour = Behaviour();
  if (behaviour.Login == LoginOutcome::Succeeds) Send(type, successMessage, behaviour.Credential);
  if (behaviour.Login == LoginOutcome::Fails) Send(type, "recvLoginFail", behaviour.LoginFailure);
}

void Channel::ScriptAds(NativeObject& agent, const std::string& type) {
  using Text = const std::string&;
  agent
      .Define("callSyncAdConfigs",
              [this, type](Text ads) { With(type, [&](AgentState& state) { state.KnownAds = AdIdsIn(ads); }); })
      .Define("callLoadAllAd",
              [this, type](Text ads) {
                for (const std::string& id : AdIdsIn(ads)) LoadAd(type, id);
              })
      .Define("callLoadAd", [this, type](Text id, Text /*adType*/) { LoadAd(type, id); })
      .Define("callIsAdReady",
              [this, type](Text id, Text /*adType*/) {
                return With(type, [&](const AgentState& state) { return state.LoadedAds.contains(id); });
              })
      .Define("callShowAd", [this, type](Text id, Text /*adType*/) { ShowAd(type, id); })
      .Accept({"callEntryAdScenario", "callSetAdPersonalized"});
}

void Channel::LoadAd(const std::string& type, const std::string& id) {
  With(type, [&](AgentState& state) {
    if (behaviour_.HasAds && state.KnownAds.contains(id)) state.LoadedAds.insert(id);
  });
}

void Channel::ShowAd(const std::string& type, const std::string& id) {
  const bool wasLoaded = With(type, [&](AgentState& state) { return state.LoadedAds.erase(id) > 0; });
  const AdOutcome outcome = wasLoaded ? Behaviour().Ad : AdOutcome::Fails;
  if (outcome == AdOutcome::Fails) return Send(type, "recvAdFail", id);

  Send(type, "recvAdShow", id);
  if (outcome == AdOutcome::WatchedToTheEnd) Send(type, "recvAdComplete", id);
  if (outcome != AdOutcome::StaysOpen) Send(type, "recvAdClose", id);
}

void Channel::ScriptSpecial(NativeObject& agent) {
  agent.Define("callCanShowExitDialog", [this] { return Behaviour().HasExitDialog; })
      .Accept({"callPrivacyAgree", "callCheckUpdate", "callReview", "callCustomerService"});
}

}  // namespace Orvalis::sandbox
