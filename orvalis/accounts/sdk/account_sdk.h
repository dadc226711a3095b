#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "orvalis/account_clients/user/enumerations.h"
#include "orvalis/account_clients/user/replies.h"
#include "orvalis/accounts/sdk/account_sdk_config.h"
#include "orvalis/accounts/state/account_state_manager.h"
#include "orvalis/accounts/state/results.h"
#include "orvalis/base/api.h"
#include "orvalis/base/async/observable.h"
#include "orvalis/native_bridge/agents/sdk_callback.h"
#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis::Services::Accounts {

/// Where the game logs players in and out, renews and binds their accounts and opens the account web pages:
///
///     const auto accounts = AccountSdk::Bootstrap({core, config});
///     accounts->Login().Subscribe([](const LoginGenericResult& result) { ... });
///
/// Every login-like operation gives a cold stream of one result: the work starts at each subscription, and failures
/// are values. Only misuse throws, at the call: an unknown kind, a kind without a channel agent, an unsupported bind.
/// Main thread only; the results arrive there.
class ORVALIS_API AccountSdk : public std::enable_shared_from_this<AccountSdk> {
 public:
  using LoginErrorCode = Accounts::LoginErrorCode;
  using LoginGenericResult = Accounts::LoginGenericResult;

  ORVALIS_NESTED_ENUM(BindErrorKind, std::int32_t, AlreadyExists = 0, NotFound = 1, Unauthenticated = 2,
                      InvalidArgument = 3, UnExpected = 4, NativeClientError = 5, Timeout = 6);
  ORVALIS_NESTED_ENUM(GetUserProfileMode, std::int32_t, Local = 0, Remote = 1);

  /// A failure from the server keeps the server's own code, whether or not it is one of these.
  using BindGenericResult = Core::Result<std::shared_ptr<Sdk::SdkState>, Core::Failure<BindErrorKind>>;
  using InspectGenericResult =
      Core::Result<UserAuthService::InspectResult, Core::Failure<UserAuthService::InspectErrorKind>>;

  /// The credential that a channel's agent signed the player in with. A secret.
  struct AgentLoginResponse {
    std::string Json;
  };
  using AgentLoginResult = Core::Result<AgentLoginResponse, CoreKit::SdkError>;

  /// The channel's agent refused: its own code and reason.
  class NativeClientException : public Error {
   public:
    NativeClientException(std::string errorCode, std::string reason);
    const std::string ErrorCode;
    const std::string Reason;
  };

  struct LoginOptions {
    /// None: the distribution's first grant.
    std::optional<UniversalSdkType> Type{};
    /// Whether to renew the stored session first. None: yes for `Phone`, `Email`, `Steam` and `Guest`.
    std::optional<bool> AutoRenew{};
    /// For the channel's agent.
    std::string Extra{};
    /// Told whether the renewal worked.
    std::function<void(bool renewed)> AfterRenew{};
    /// No loading window while renewing, or logging in as a guest or through a channel.
    bool DisableLoadingScreen = false;
    /// After a failed renewal, stop instead of logging in afresh.
    bool DisableAutoLoginAfterAutoRenew = false;
  };

  /// Adds the account module to a started core: its texts and resources, the window hooks, the language and the one
  /// `AccountStateManager`; then raises `SdkEvents::OnInitialized`. Each call makes a new facade and a new manager. The
  /// account views must be installed. Throws `ArgumentError` for a null core or configuration.
  static std::shared_ptr<AccountSdk> Bootstrap(AccountSdkConfig config);

  AccountSdk(const AccountSdk&) = delete;
  AccountSdk& operator=(const AccountSdk&) = delete;
  virtual ~AccountSdk() = default;

  /// The accounts canvas, under which the module's windows appear.
  const Handle<SceneObject>& Root() const { return root_; }
  const std::shared_ptr<Sdk::AccountStateManager>& StateManager() const { return stateManager_; }

  /// "ChineseSimplified" counts as "Chinese". A language without terms falls back to the device's. After the
  /// bootstrap the requests name the language too, and one longer than `SdkContext::kLongestGameLang` is refused with
  /// `ArgumentOutOfRangeError` and changes nothing.
  virtual void SwitchLanguage(std::string language);

  // The login window, which each of these creates unless it is there.

  AccountSdk& ShowUiView();
  AccountSdk& HideUiView();
  AccountSdk& ShowAccountData();
  AccountSdk& ShowCloudSaveInfo();
  AccountSdk& ShowCloudInfo() { return ShowCloudSaveInfo(); }
  /// Of the accounts canvas alone.
  AccountSdk& SetCanvasSortingOrder(std::int32_t order);
  /// The two buttons at the lower right.
  void HideUIRightBottom();
  void ShowUIRightBottom();
  AccountSdk& ShowAccountInformationBtn();
  AccountSdk& HideAccountInformationBtn();
  /// A toast of four seconds. It needs no window.
  void ShowMsg(const std::string& text);

  // Logging in. Unless told otherwise, a stored session of a kind that allows it is renewed first. A success leaves one
  // handler for the channel's logout; a failure that says the session is unusable asks the first agent to log out.

  Observable<LoginGenericResult> Login();
  Observable<LoginGenericResult> Login(UniversalSdkType type);
  Observable<LoginGenericResult> Login(UniversalSdkType type, std::string extra);
  Observable<LoginGenericResult> Login(UniversalSdkType type, bool autoRenew);
  /// The password kinds open the login window and end with its first attempt, or `Cancelled` when it closes.
  Observable<LoginGenericResult> Login(LoginOptions options);

  // The session.

  /// Whether a session is stored that could be renewed.
  bool HasSession() const;
  /// Renews the stored session if it came from this kind of login: `Unauthenticated` if not. Transient refusals are
  /// tried three times a second apart; each attempt has ten seconds.
  Observable<LoginGenericResult> Renew();
  Observable<LoginGenericResult> Renew(UniversalSdkType loginType);

  /// `Remote` asks the server, and fails with `TimeoutError` after ten seconds. It does not sign anyone in.
  Observable<std::shared_ptr<Sdk::SdkState>> GetUserProfile(GetUserProfileMode mode);
  Sdk::User& GetUserInfo() const { return stateManager_->State->User; }

  /// Logs out through the channel's agent or the password service. With a warning the player confirms first, and
  /// `onLogout` runs only then.
  void Logout(std::function<void()> onLogout = {}, bool isNeedWarning = false);

  // Google and Apple identities, through the channel's agent.

  /// `Unknown` binds the distribution's first grant. Throws `NotSupportedError` for a password kind; the stream fails
  /// with `NotSupportedError` for another kind that is neither Google nor Apple.
  Observable<BindGenericResult> Bind(UniversalSdkType type, std::string extra);
  /// Google or Apple, else `NotSupportedError`. Whatever the server answers is a success, with `ok` false for a
  /// failure.
  Observable<InspectGenericResult> Inspect(UniversalSdkType type);

  // The account web site. Its pages get the session as a cookie, and only while they are on that site. Each bind page
  // raises one `SdkEvents::OnBindPhone` or `OnBindEmail`; the deletion page logs out when it is done. A site that is
  // not reached by HTTPS is not opened, with an error in the log, unless the build allows secrets over plain HTTP; a
  // bind page then raises its event as one closed unused, ("2", "Cancel").

  void BindPhone();
  void BindEmail();
  void LogOff();
  static std::string GetLogOffURL();

 private:
  explicit AccountSdk(std::shared_ptr<Core::OrvalisServiceCore> core);

  LoginOptions GetDefaultLoginOptionsByLoginType(UniversalSdkType type) const;
  /// Throws `ArgumentError` if the hub has no agent of that kind. The stream yields the agent's own answer; those of
  /// other agents are ignored.
  Observable<AgentLoginResult> AgentLogin(UniversalSdkType type, std::string extra) const;

  static Task<LoginGenericResult> RunLogin(std::shared_ptr<AccountSdk> self, UniversalSdkType kind,
                                           LoginOptions options);
  static Task<LoginGenericResult> FreshLogin(std::shared_ptr<AccountSdk> self, UniversalSdkType kind,
                                             LoginOptions options, bool autoRenew);
  static Task<LoginGenericResult> LoginThroughAgent(std::shared_ptr<AccountSdk> self, UniversalSdkType kind,
                                                    std::string extra);

  const std::shared_ptr<Core::OrvalisServiceCore> core_;
  Handle<SceneObject> root_;
  std::shared_ptr<Sdk::AccountStateManager> stateManager_;
  bool isInit_ = false;
};

}  // namespace Orvalis::Services::Accounts
