#include <exception>
#include <memory>
#include <utility>

#include "orvalis/accounts/internal/account_log.h"
#include "orvalis/accounts/login/internal/channel_logout.h"
#include "orvalis/accounts/login/internal/login_errors.h"
#include "orvalis/accounts/login/internal/login_notices.h"
#include "orvalis/accounts/login/internal/user_auth_extensions.h"
#include "orvalis/accounts/sdk/account_sdk.h"
#include "orvalis/accounts/state/state_cache.h"
#include "orvalis/accounts/ui_hooks/account_views.h"
#include "orvalis/accounts/ui_hooks/view_events.h"
#include "orvalis/base/json/json.h"
#include "orvalis/common/messenger/event_system.h"
#include "orvalis/common/results/api_exception.h"
#include "orvalis/platform/device/device.h"

// Logging in: the renewal first, then by password, as a guest or through a channel's agent.
namespace Orvalis::Services::Accounts {
namespace {

using enum LoginErrorCode;
using Core::Errors::ApiException;
using CoreKit::SdkCallback;
using CoreKit::SdkError;
using Sdk::AccountFailResult;
using Sdk::AccountGenericResult;
using Sdk::AccountStateManager;
using Sdk::SdkEvents;
using Utils::CommonUiUtil;

constexpr float kLoadingSeconds = 15;
constexpr float kToastSeconds = 4;

bool IsPasswordKind(UniversalSdkType kind) {
  return kind == UniversalSdkType::Email || kind == UniversalSdkType::Phone || kind == UniversalSdkType::AccountName;
}

bool FailedWith(const LoginGenericResult& result, LoginErrorCode code) {
  return !result.IsOk() && result.Error().Error == code;
}

const CommonUiUtil::Owner& Canvas() { return WindowParents::Instance().Transform; }

/// Shows the loading window for as long as it lives, unless there is to be none.
class LoadingWindow {
 public:
  explicit LoadingWindow(bool shown) : shown_(shown) {
    if (shown_) CommonUiUtil::ShowLoadingWindow(Canvas(), kLoadingSeconds);
  }
  LoadingWindow(const LoadingWindow&) = delete;
  LoadingWindow& operator=(const LoadingWindow&) = delete;
  ~LoadingWindow() { Hide(); }

  void Hide() {
    if (std::exchange(shown_, false)) CommonUiUtil::HideLoadingWindow(Canvas());
  }

 private:
  bool shown_;
};

/// The guest's credential. Without an earlier guest login the id is null.
struct GuestCredential {
  std::string UniqueId;
  std::optional<std::string> guestId;

  static constexpr auto kFields = std::tuple{json::Field("UniqueId", &GuestCredential::UniqueId),
                                             json::Field("guestId", &GuestCredential::guestId)};
};

/// Sends a guest's or a channel's credential, and raises the login event: for a refusal with the server's own code.
Task<LoginGenericResult> LoginByCredentialAndEvent(UniversalSdkType kind, std::string credential) {
  const auto client = AccountStateManager::Instance().Client.UserAuth;
  LoginGenericResult result = co_await UserAuthExtensions::LoginByCredential(client, kind, std::move(credential));
  if (result.IsOk()) {
    SdkEvents::OnLoginResultAction(AccountGenericResult::Ok({kind}));
    co_return result;
  }

  const LoginFailure& failure = result.Error();
  Core::Failure<AccountFailResult> event{
      .Error = {.SdkType = kind}, .Description = failure.Description, .Exception = failure.Exception};
  if (const auto* refusal = ErrorAs<ApiException>(failure.Exception)) {
    event.Error.ErrCode = refusal->Result().Error;
    event.Error.ErrMsg = refusal->Result().Msg.value_or("");
    event.Details = failure.Details;
  } else {
    event.Error.ErrCode = static_cast<std::int32_t>(InternalError);
    event.Error.ErrMsg = "unknown exception";
    AccountLog::Error("The login failed for another reason than a refusal, at {0}", client->BaseUrl());
  }
  SdkEvents::OnLoginResultAction(AccountGenericResult::Err(std::move(event)));
  co_return result;
}

Task<LoginGenericResult> LoginAsGuest() {
  AccountStateManager& manager = AccountStateManager::Instance();
  const std::shared_ptr<Core::OrvalisServiceCore> core = manager.Core;
  const std::string distroId = core->Context().DistroId();
  const std::string cached = Sdk::Cache::GetGuestId(core->Cache(), distroId);
  GuestCredential credential{core->Context().UniqueId()};
  if (!cached.empty()) credential.guestId = cached;

  LoginGenericResult result = co_await LoginByCredentialAndEvent(UniversalSdkType::Guest, json::Write(credential));
  if (result.IsOk()) {
    // A reply without the guest's own id keeps the id that was there.
    const auto& native = result.Data()->User.NativeUserInfo;
    if (native && native->Id) Sdk::Cache::SaveGuestId(core->Cache(), distroId, *native->Id);
  }
  GenericLoginResultExtensions::ShowUINotification(result);
  co_return result;
}

/// Ends with the login window's first attempt, or with `Cancelled` when the window closes first. The three listeners
/// are removed once, however it ends.
class PasswordWindowWait : public std::enable_shared_from_this<PasswordWindowWait> {
 public:
  Task<LoginGenericResult> Start() {
    const std::weak_ptr<PasswordWindowWait> self = weak_from_this();
    onResult_ = [self](const AccountGenericResult& result) {
      if (const auto wait = self.lock()) wait->Finish(FromEvent(result));
    };
    onClose_ = [self] {
      if (const auto wait = self.lock()) wait->Finish(LoginGenericResult::Err({.Error = Cancelled}));
    };
    Utils::EventSystem::AddListener<>(NewUIEventEnum::CloseCloudSaveView, onClose_);
    Utils::EventSystem::AddListener<>(NewUIEventEnum::CloseLoginView, onClose_);
    SdkEvents::LoginResultAction() += onResult_;
    listening_ = true;

    AccountViews& views = AccountViews::Current();
    views.SetWindowShown(true);
    views.ShowPasswordLoginUI();
    return outcome_.GetTask();
  }

  ~PasswordWindowWait() { StopListening(); }

 private:
  static LoginGenericResult FromEvent(const AccountGenericResult& event) {
    if (event.IsOk()) return LoginGenericResult::Ok(AccountStateManager::Instance().State);
    const auto& failure = event.Error();
    return LoginGenericResult::Err({.Error = static_cast<LoginErrorCode>(failure.Error.ErrCode),
                                    .Description = failure.Description,
                                    .Details = failure.Details,
                                    .Exception = failure.Exception});
  }

  void Finish(LoginGenericResult result) {
    StopListening();
    // The waiter may go on inside this call, and end this wait.
    const CompletionSource<LoginGenericResult> outcome = outcome_;
    outcome.SetResult(std::move(result));
  }

  void StopListening() {
    if (!std::exchange(listening_, false)) return;
    Utils::EventSystem::RemoveListener<>(NewUIEventEnum::CloseCloudSaveView, onClose_);
    Utils::EventSystem::RemoveListener<>(NewUIEventEnum::CloseLoginView, onClose_);
    SdkEvents::LoginResultAction() -= onResult_;
  }

  Delegate<void(const AccountGenericResult&)> onResult_;
  Delegate<> onClose_;
  bool listening_ = false;
  CompletionSource<LoginGenericResult> outcome_;
};

Task<LoginGenericResult> LoginInWindow() {
  const auto wait = std::make_shared<PasswordWindowWait>();
  co_return co_await wait->Start();
}

/// Waits for the answer of one agent, and leaves the others' to whoever asked them.
class AgentAnswer {
 public:
  using Source = SdkCallback::Source;

  AgentAnswer(Handle<CoreKit::AgentHub> hub, Source asked) : hub_(std::move(hub)), asked_(std::move(asked)) {
    const CompletionSource<AccountSdk::AgentLoginResult> answer = answer_;
    const Source asking = asked_;
    onLogin_ = [answer, asking](const std::string& credential, const Source& agent) {
      AccountLog::Info("receive agent callback");
      AccountLog::Info("is the some agent: {0}", agent == asking);
      if (agent == asking) answer.SetResult(AccountSdk::AgentLoginResult::Ok({credential}));
    };
    onFail_ = [answer, asking](const SdkError& error, const Source& agent) {
      AccountLog::Info("receive agent LoginFail callback");
      AccountLog::Info("is the some agent: {0}", agent == asking);
      if (agent != asking) return;
      constexpr Phrase kLoginFailed{"cloudsave/login_error", "登录失败"};
      CommonUiUtil::ShowMsg(Canvas(), kLoginFailed.Text() + (error.errorCode.empty() ? "" : ": " + error.errorCode),
                            kToastSeconds);
      answer.SetResult(AccountSdk::AgentLoginResult::Err(error));
    };
    hub_->Callback().onLogin += onLogin_;
    hub_->Callback().onLoginFail += onFail_;
  }
  AgentAnswer(const AgentAnswer&) = delete;
  AgentAnswer& operator=(const AgentAnswer&) = delete;
  ~AgentAnswer() {
    if (!hub_) return;
    hub_->Callback().onLogin -= onLogin_;
    hub_->Callback().onLoginFail -= onFail_;
  }

  Task<AccountSdk::AgentLoginResult> Get() const { return answer_.GetTask(); }

 private:
  Handle<CoreKit::AgentHub> hub_;
  Source asked_;
  CompletionSource<AccountSdk::AgentLoginResult> answer_;
  Delegate<void(const std::string&, const Source&)> onLogin_;
  Delegate<void(const SdkError&, const Source&)> onFail_;
};

Task<AccountSdk::AgentLoginResult> AskAgent(Handle<CoreKit::Agent::BaseAccountAgent> agent, std::string extra) {
  const AgentAnswer answer(AccountStateManager::Instance().Core->AgentAdaptor().AgentHub, agent);
  // An agent may answer inside this call.
  agent->callLogin(extra);
  AccountSdk::AgentLoginResult result = co_await answer.Get();
  AccountLog::Info("receive message in subject observer");
  co_return result;
}

}  // namespace

// The options.

AccountSdk::LoginOptions AccountSdk::GetDefaultLoginOptionsByLoginType(UniversalSdkType type) const {
  const auto number = static_cast<std::int32_t>(type);
  const bool renews = number >= 0 && number <= 11 && ((0xC0C >> number) & 1) != 0;
  return {.Type = type, .AutoRenew = renews};
}

Observable<LoginGenericResult> AccountSdk::Login() { return Login(core_->GameConfig()->GetDefaultGrantTypeKey()); }

Observable<LoginGenericResult> AccountSdk::Login(UniversalSdkType type) {
  return Login(GetDefaultLoginOptionsByLoginType(type));
}

Observable<LoginGenericResult> AccountSdk::Login(UniversalSdkType type, std::string extra) {
  LoginOptions options = GetDefaultLoginOptionsByLoginType(type);
  options.Extra = std::move(extra);
  return Login(std::move(options));
}

Observable<LoginGenericResult> AccountSdk::Login(UniversalSdkType type, bool autoRenew) {
  return Login(LoginOptions{.Type = type, .AutoRenew = autoRenew});
}

Observable<LoginGenericResult> AccountSdk::Login(LoginOptions options) {
  const UniversalSdkType kind = options.Type.value_or(core_->GameConfig()->GetDefaultGrantTypeKey());
  const bool autoRenew = options.AutoRenew.value_or(GetDefaultLoginOptionsByLoginType(kind).AutoRenew.value_or(false));
  options.AutoRenew = autoRenew;
  // Misuse shows at the call, unless a renewal may make the kind's login unnecessary.
  if (!(autoRenew && HasSession())) {
    if (kind == UniversalSdkType::Unknown) throw ArgumentError("invalid grantType config");
    const bool needsAgent = !IsPasswordKind(kind) && kind != UniversalSdkType::Guest;
    if (needsAgent && stateManager_->AcceptLoginType(kind) && !core_->AgentAdaptor().AgentHub->GetAccountAgent(kind)) {
      throw ArgumentError("invalid agent config");
    }
  }
  return Observable<LoginGenericResult>::FromTask(
      [self = shared_from_this(), kind, options] { return RunLogin(self, kind, options); });
}

// The flows.

Task<LoginGenericResult> AccountSdk::RunLogin(std::shared_ptr<AccountSdk> self, UniversalSdkType kind,
                                              LoginOptions options) {
  if (!device::IsNetworkReachable()) co_return LoginGenericResult::Err(OfflineFailure());
  const bool autoRenew = options.AutoRenew.value_or(false);

  std::optional<LoginGenericResult> result;
  if (autoRenew && self->HasSession()) {
    LoadingWindow loading(!options.DisableLoadingScreen);
    LoginGenericResult renewal = co_await self->Renew(kind);
    loading.Hide();
    if (!FailedWith(renewal, Unauthenticated)) GenericLoginResultExtensions::ShowUINotification(renewal);
    if (options.AfterRenew) options.AfterRenew(renewal.IsOk());

    if (renewal.IsOk() || options.DisableAutoLoginAfterAutoRenew) {
      if (FailedWith(renewal, Unauthenticated)) self->stateManager_->ExternalLogout();
      result = std::move(renewal);
    }
  }
  if (!result) result = co_await FreshLogin(self, kind, options, autoRenew);

  if (result->IsOk()) {
    ChannelLogout::Listen();
  } else if (FailedWith(*result, Unauthenticated) || FailedWith(*result, UnExpectError)) {
    try {
      self->core_->AgentAdaptor().AgentHub->Account().callLogout("");
    } catch (const Error&) {
      // A distribution whose agents could not be made has nobody to tell.
      AccountLog::Exception(std::current_exception());
    }
  }
  co_return std::move(*result);
}

Task<LoginGenericResult> AccountSdk::FreshLogin(std::shared_ptr<AccountSdk> self, UniversalSdkType kind,
                                                LoginOptions options, bool autoRenew) {
  if (kind == UniversalSdkType::Unknown) throw ArgumentError("invalid grantType config");
  if (!self->stateManager_->AcceptLoginType(kind)) co_return LoginGenericResult::Err(UnsupportedKindFailure());
  if (IsPasswordKind(kind)) co_return co_await LoginInWindow();

  LoadingWindow loading(!options.DisableLoadingScreen);
  if (kind == UniversalSdkType::Guest) co_return co_await LoginAsGuest();

  if (!autoRenew) UserAuthExtensions::RevokeLatestSessionOrDefault(*self->stateManager_->Client.UserProfile);
  LoginGenericResult result = co_await LoginThroughAgent(self, kind, options.Extra);
  loading.Hide();
  if (!FailedWith(result, Unauthenticated)) GenericLoginResultExtensions::ShowUINotification(result);
  co_return result;
}

Task<LoginGenericResult> AccountSdk::LoginThroughAgent(std::shared_ptr<AccountSdk> self, UniversalSdkType kind,
                                                       std::string extra) {
  const AgentLoginResult answer = co_await self->AgentLogin(kind, std::move(extra));
  if (answer.IsOk()) {
    AccountLog::Info("send login request, type: {0}", kind);
    co_return co_await LoginByCredentialAndEvent(kind, answer.Data().Json);
  }

  const SdkError& refusal = answer.Error();
  AccountLog::Info("login failed, native error: " + refusal.errorCode);
  SdkEvents::OnLoginResultAction(
      AccountGenericResult::Err({.Error = {.SdkType = kind,
                                           .ErrCode = static_cast<std::int32_t>(NativeClientError),
                                           .OriginErrCode = refusal.errorCode,
                                           .OriginErrMsg = refusal.message}}));
  co_return LoginGenericResult::Err(
      {.Error = NativeClientError,
       .Exception = std::make_exception_ptr(NativeClientException(refusal.errorCode, refusal.message))});
}

Observable<AccountSdk::AgentLoginResult> AccountSdk::AgentLogin(UniversalSdkType type, std::string extra) const {
  AccountLog::Info("Call agentLogin");
  const auto agent = core_->AgentAdaptor().AgentHub->GetAccountAgent(type);
  if (!agent) throw ArgumentError("invalid agent config");
  return Observable<AgentLoginResult>::FromTask([agent, extra] { return AskAgent(agent, extra); });
}

}  // namespace Orvalis::Services::Accounts
