#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "orvalis/accounts/internal/account_log.h"
#include "orvalis/accounts/login/internal/login_errors.h"
#include "orvalis/accounts/login/internal/user_auth_extensions.h"
#include "orvalis/accounts/sdk/account_sdk.h"
#include "orvalis/common/results/api_exception.h"
#include "orvalis/platform/device/device.h"

// Renewing the stored session, and reading the profile.
namespace Orvalis::Services::Accounts {
namespace {

using Core::Errors::ApiException;
using Sdk::AccountStateManager;

constexpr int kAttempts = 3;
constexpr TimeSpan kPause = TimeSpan::FromSeconds(1);

/// The server's own codes, before any mapping, of a refusal that may pass.
bool CallsForAnotherAttempt(std::int32_t serverCode) {
  constexpr std::array kTransient{10005, 100015, 10006, 10007, 4, 31};
  return std::ranges::find(kTransient, serverCode) != kTransient.end();
}

/// A renewal whose session has ended while it ran. It changes nothing and tells nobody.
LoginGenericResult Overtaken() { return LoginGenericResult::Err({.Error = LoginErrorCode::Unauthenticated}); }

Task<LoginGenericResult> RenewWithRetries(std::shared_ptr<AccountStateManager> manager, UniversalSdkType loginType) {
  if (!manager->CanRenew(loginType)) co_return LoginGenericResult::Err({.Error = LoginErrorCode::Unauthenticated});
  if (!device::IsNetworkReachable()) co_return LoginGenericResult::Err(OfflineFailure());

  const std::uint64_t epoch = manager->SessionEpoch();
  std::exception_ptr failure;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    try {
      const UserAuthService::LoginReply reply = co_await manager->FetchProfile().ResumeOn(Context::Main);
      if (manager->SessionEpoch() != epoch) co_return Overtaken();
      manager->CompleteRenewal(loginType, reply);
      co_return LoginGenericResult::Ok(manager->State);
    } catch (...) {
      failure = std::current_exception();
    }
    if (manager->SessionEpoch() != epoch) co_return Overtaken();

    const auto* refusal = ErrorAs<ApiException>(failure);
    if (!refusal) break;
    LoginFailure mapped = UserAuthExtensions::ToLoginFailure(failure);
    if (mapped.Error == LoginErrorCode::PlayerHasBeenBanned) {
      UserAuthExtensions::HandleBanInfo(manager->State->User, mapped.Details);
    }
    if (!CallsForAnotherAttempt(refusal->Result().Error)) {
      manager->ReportFailedRenewal(failure, static_cast<std::int32_t>(mapped.Error), mapped.Description);
      co_return LoginGenericResult::Err(std::move(mapped));
    }
    if (attempt == kAttempts) break;
    AccountLog::Error("The renewal is refused for now, and is tried again: {0}", AccountLog::Redacted(failure));
    co_await Delay(kPause);
    if (manager->SessionEpoch() != epoch) co_return Overtaken();
  }

  AccountLog::Exception(failure);
  manager->ReportFailedRenewal(failure);
  co_return LoginGenericResult::Err(UnexpectedFailure(failure));
}

Task<std::shared_ptr<Sdk::SdkState>> FetchProfile(std::shared_ptr<AccountStateManager> manager) {
  const std::uint64_t epoch = manager->SessionEpoch();
  const UserAuthService::LoginReply reply = co_await manager->FetchProfile().ResumeOn(Context::Main);
  // The profile of a session that has ended belongs to nobody now.
  if (manager->SessionEpoch() != epoch) throw CancelledError();
  manager->State->User = Sdk::User::From(reply);
  AccountLog::Info("[nativeUserInfo] refresh user profile, nativeUser is null: {0}", !reply.NativeUser);
  co_return manager->State;
}

}  // namespace

bool AccountSdk::HasSession() const { return stateManager_->CachedSession().has_value(); }

Observable<LoginGenericResult> AccountSdk::Renew() { return Renew(core_->GameConfig()->GetDefaultGrantTypeKey()); }

Observable<LoginGenericResult> AccountSdk::Renew(UniversalSdkType loginType) {
  return Observable<LoginGenericResult>::FromTask(
      [manager = stateManager_, loginType] { return RenewWithRetries(manager, loginType); });
}

Observable<std::shared_ptr<Sdk::SdkState>> AccountSdk::GetUserProfile(GetUserProfileMode mode) {
  if (mode == GetUserProfileMode::Local) return Observable<std::shared_ptr<Sdk::SdkState>>::Just(stateManager_->State);
  return Observable<std::shared_ptr<Sdk::SdkState>>::FromTask(
      [manager = stateManager_] { return FetchProfile(manager); });
}

}  // namespace Orvalis::Services::Accounts
