#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "sandbox/native/native_side.h"

namespace Orvalis::sandbox {

enum class LoginOutcome { Succeeds, Fails, StaysOpen };

/// What becomes of an ad that is loaded and asked to show. One that is not loaded always fails.
enum class AdOutcome { WatchedToTheEnd, ClosedEarly, Fails, StaysOpen };

/// How a `Channel` answers. As it stands, everything works.
struct ChannelBehaviour {
  /// Sends "recvAndroidAgentCreated" once the first scene has loaded. Without it the hub never links.
  bool AnnouncesAgents = true;
  /// Answers "callInitSdk". Without it the hub links, and never gets `Inited`.
  bool Initialises = true;
  /// The agents, such as "GoogleAccount", that "getUnlinkAgent" does not have.
  std::set<std::string> MissingAgents;
  /// An agent's messages arrive inside the call that causes them, not in the next frame. For calls on the main thread.
  bool AnswersAtOnce = false;

  LoginOutcome Login = LoginOutcome::Succeeds;
  /// The text of a login and of a switch of users.
  std::string Credential =
      R"({"UserId":"sdk-7","ChannelUid":"store-42","SdkLoginDetail":"sandbox-ticket","ChannelId":"11"})";
  std::string LoginFailure = "The player cancelled the login.";
  bool AnswersLogout = true;
  std::string RealNameResult = R"({"verified":true,"adult":true})";

  /// Whether loading an ad that the channel was told of makes it ready.
  bool HasAds = true;
  AdOutcome Ad = AdOutcome::WatchedToTheEnd;

  std::string ChannelId = "11";
  std::string ChannelTag = "sandbox";
  std::string Product = "demo";
  /// The agreements, as one JSON text and by key. "callShowPrivacy" shows the text's in a `PrivacyScreen`, whose
  /// refusal the hub hears as "recvDisAgreePrivacy".
  std::string ProtocolsJson;
  std::map<std::string, std::string> PrivacyInfo;
  bool HasExitDialog = true;
  bool GrantsAudioFocus = true;
};

/// The native half of a channel's SDK: the host activity's methods, and account, ad and special agents that answer to
/// the paths they were linked with. Safe from any thread. What was called shows in `side.Activity().CallLog()` and
/// `Agent(...).CallLog()`, and a script defined there later takes precedence.
class Channel : public std::enable_shared_from_this<Channel> {
 public:
  /// Call it before the engine starts. The channel lives as long as `side`. Its privacy screen is the template
  /// "Sandbox/PrivacyScreen" of the sandbox's resource folder, which the host adds with `assets::AddResourceRoot`.
  static Channel& Install(NativeSide& side, ChannelBehaviour behaviour = {});

  /// `channel.Edit([](ChannelBehaviour& b) { b.Login = LoginOutcome::Fails; })`. The function must not use the channel.
  void Edit(const std::function<void(ChannelBehaviour&)>& change);

  /// The agent of a type such as "ShangYouAd". It comes into being when it is first asked for, by either side.
  NativeObject& Agent(const std::string& type);

  // What a channel does of its own accord.

  void AnnounceAgents();
  /// Every linked agent reports that its SDK is initialised.
  void FinishInitialising();
  /// A message to the hub, such as "recvDisAgreePrivacy". It arrives in the next frame.
  void SendToHub(std::string method, std::string text = {});
  /// A message from an agent, such as "recvLogout". Throws `native::Failure` if that agent is not linked.
  void Send(const std::string& type, std::string method, std::string text = {});

 private:
  struct AgentState {
    NativeObject* Object = nullptr;
    std::string Path;
    std::set<std::string> KnownAds;
    std::set<std::string> LoadedAds;
  };

  Channel(NativeSide& side, ChannelBehaviour behaviour) : side_(side), behaviour_(std::move(behaviour)) {}

  ChannelBehaviour Behaviour() const;
  template <class Action>
  auto With(const std::string& type, Action action);

  void ScriptActivity();
  void ScriptAccount(NativeObject& agent, const std::string& type);
  void ScriptAds(NativeObject& agent, const std::string& type);
  void ScriptSpecial(NativeObject& agent);

  NativeObject* FindAgent(std::string_view className);
  void LogIn(const std::string& type, const char* successMessage);
  void LoadAd(const std::string& type, const std::string& id);
  void ShowAd(const std::string& type, const std::string& id);

  NativeSide& side_;

  mutable std::mutex mutex_;  // Guards what follows. Never held while a message is delivered.
  ChannelBehaviour behaviour_;
  std::map<std::string, AgentState> agents_;
  std::string gameVersion_;
};

}  // namespace Orvalis::sandbox
