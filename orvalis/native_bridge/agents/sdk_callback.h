#pragma once

#include <exception>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/platform/scene/handle.h"

namespace CoreKit {

namespace Agent {
class SdkAgent;
class BaseAccountAgent;
class BaseAdAgent;
}  // namespace Agent

/// Why a native login failed.
struct ORVALIS_API SdkError {
  explicit SdkError(std::string code = {}, std::string text = {}, std::exception_ptr cause = {})
      : errorCode(std::move(code)), message(std::move(text)), exception(std::move(cause)) {}

  std::string errorCode;
  std::string message;
  std::exception_ptr exception;
};

/// A plain record that a game may fill from a login text.
struct ORVALIS_API ParamLogin {
  std::string name;
  std::string token;
  std::string uid;
  std::string email;
  std::string extra;

  /// "ParamLogin name:Ann uid:42". It never holds the token.
  std::string ToString() const;
};

/// Where the game hears what the native side reports: on the main thread, and with the texts as they were sent. Any
/// thread may subscribe.
class ORVALIS_API SdkCallback {
 public:
  /// The agent that got the report, so that a subscriber can ignore those it did not call.
  using Source = Orvalis::Handle<Agent::SdkAgent>;
  using TextEvent = Orvalis::Event<void(const std::string& text)>;
  using AgentEvent = Orvalis::Event<void(const std::string& text, const Source& agent)>;

  /// Raised before the hub's user record takes in the login. The text is a credential.
  AgentEvent onLogin;
  Orvalis::Event<void(const SdkError& error, const Source& agent)> onLoginFail;
  /// Raised after the hub's user record has been replaced by an empty one.
  Orvalis::Event<void(const Source& agent)> onLogout;
  AgentEvent onSwitchUser;
  /// Only the game raises this one.
  AgentEvent onRecvRealName;
  Orvalis::Event<void(const std::string& result, const std::string& uid, const Source& agent)> onRealNameResult;
  AgentEvent onAddition;

  /// Only the game raises these, with a placement id. The ad agents report through each ad's own callbacks.
  AgentEvent onAdShow;
  AgentEvent onAdClose;
  AgentEvent onAdComplete;
  AgentEvent onAdClick;

  TextEvent onScreenShotNoPermission;
  TextEvent onDetectScreenShot;
  TextEvent onMediaChange;
  TextEvent onAudioFocus;
  /// A channel's login named no user. Carries the whole login text.
  TextEvent onSdkAccountIsNull;
  TextEvent onConfigurationChanged;
  TextEvent onDisAgreePrivacy;
  TextEvent onCancelUpdate;

  /// A question that the game answers. Main thread only.
  Orvalis::Delegate<bool()> isUmpFormRequired;
  Orvalis::Event<> showUmpPrivacyForm;

  // Each raises the event of its name.

  void OnLogin(const std::string& paramLogin, Agent::BaseAccountAgent& agent) const;
  void OnLoginFail(const SdkError& sdkError, Agent::BaseAccountAgent& agent) const;
  void OnLogout(Agent::BaseAccountAgent& agent) const;
  void OnSwitchUser(const std::string& loginParam, Agent::BaseAccountAgent& agent) const;
  void OnRealNameResult(const std::string& extra, const std::string& uid, Agent::BaseAccountAgent& agent) const;
  void OnAddition(const std::string& extra, Agent::BaseAccountAgent& agent) const;

  void OnAdShow(const std::string& placeId, Agent::BaseAdAgent& agent) const;
  void OnAdClose(const std::string& placeId, Agent::BaseAdAgent& agent) const;
  void OnAdClick(const std::string& placeId, Agent::BaseAdAgent& agent) const;
  void OnAdComplete(const std::string& placeId, Agent::BaseAdAgent& agent) const;

  void OnScreenShotNoPermission(const std::string& extra) const { onScreenShotNoPermission.Raise(extra); }
  void OnDetectScreenShot(const std::string& extra) const { onDetectScreenShot.Raise(extra); }
  void OnMediaChange(const std::string& extra) const { onMediaChange.Raise(extra); }
  void OnAudioFocus(const std::string& extra) const { onAudioFocus.Raise(extra); }
  void OnSdkAccountIsNull(const std::string& extra) const { onSdkAccountIsNull.Raise(extra); }
  void OnConfigurationChanged(const std::string& extra) const { onConfigurationChanged.Raise(extra); }
  void OnDisAgreePrivacy(const std::string& extra) const { onDisAgreePrivacy.Raise(extra); }
  void OnCancelUpdate(const std::string& extra) const { onCancelUpdate.Raise(extra); }
  void ShowUmpPrivacyForm() const { showUmpPrivacyForm.Raise(); }

  /// False until the game has installed `isUmpFormRequired`.
  bool IsUmpFormRequired() const { return isUmpFormRequired && isUmpFormRequired(); }
};

}  // namespace CoreKit
