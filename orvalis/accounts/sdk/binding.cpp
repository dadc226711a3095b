#include <exception>
#include <utility>

#include "orvalis/account_clients/user/user_profile_client.h"
#include "orvalis/accounts/internal/account_log.h"
#include "orvalis/accounts/sdk/account_sdk.h"
#include "orvalis/base/json/json.h"
#include "orvalis/common/results/api_exception.h"

// Google and Apple identities, which the channel's agent signs the player in to.
namespace Orvalis::Services::Accounts {
namespace {

using Core::Errors::ApiException;
using Sdk::AccountStateManager;
using UserAuthService::AppleLogin;
using UserAuthService::GooglePlayLoginArgs;
using UserAuthService::InspectErrorKind;
using UserAuthService::InspectResult;
using BindResult = AccountSdk::BindGenericResult;
using InspectOutcome = AccountSdk::InspectGenericResult;

template <class T>
T Credential(const std::string& text) {
  std::optional<T> credential = json::Read<T>(text);
  if (!credential) throw json::ShapeError("The agent's credential is empty.");
  return *std::move(credential);
}

std::exception_ptr Refusal(const CoreKit::SdkError& error) {
  return std::make_exception_ptr(AccountSdk::NativeClientException(error.errorCode, error.message));
}

Task<BindResult> SendBinding(std::shared_ptr<AccountStateManager> manager, UniversalSdkType type,
                             AccountSdk::AgentLoginResult answer) {
  AccountLog::Info("send bind request, type: {0}", type);
  if (!answer.IsOk()) {
    co_return BindResult::Err(
        {.Error = AccountSdk::BindErrorKind::NativeClientError, .Exception = Refusal(answer.Error())});
  }
  if (type != UniversalSdkType::Google && type != UniversalSdkType::Apple) {
    throw NotSupportedError("bind type not supported");
  }

  auto& profile = *manager->Client.UserProfile;
  try {
    if (type == UniversalSdkType::Google) {
      auto bound = co_await profile.BindingWithGooglePlayAsync(Credential<GooglePlayLoginArgs>(answer.Data().Json))
                       .ResumeOn(Context::Main);
      manager->State->User.GooglePlay = std::move(bound);
    } else {
      auto bound =
          co_await profile.BindingWithAppleIdAsync(Credential<AppleLogin>(answer.Data().Json)).ResumeOn(Context::Main);
      manager->State->User.Apple = std::move(bound);
    }
    AccountLog::Info("bind success, type: {0}", type);
    co_return BindResult::Ok(manager->State);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    if (const auto* refusal = ErrorAs<ApiException>(error)) {
      AccountLog::Info("bind failed and got api exception, type: {0}", type);
      // The server's code, whether or not it is a `BindErrorKind`.
      co_return BindResult::Err(
          {.Error = static_cast<AccountSdk::BindErrorKind>(refusal->Result().Error), .Exception = error});
    }
    AccountLog::Error("bind failed and got unknown exception, type: {0}, e: {1}", type, AccountLog::Redacted(error));
    co_return BindResult::Err({.Error = AccountSdk::BindErrorKind::Unauthenticated, .Exception = error});
  }
}

Task<InspectOutcome> SendInspection(std::shared_ptr<AccountStateManager> manager, UniversalSdkType type,
                                    AccountSdk::AgentLoginResult answer) {
  if (!answer.IsOk()) {
    co_return InspectOutcome::Err({.Error = InspectErrorKind::NativeClientError, .Exception = Refusal(answer.Error())});
  }
  auto& profile = *manager->Client.UserProfile;
  try {
    const InspectResult result =
        type == UniversalSdkType::Apple
            ? co_await profile.InspectWithAppleIdAsync(Credential<AppleLogin>(answer.Data().Json))
                  .ResumeOn(Context::Main)
            : co_await profile.InspectWithGooglePlayAsync(Credential<GooglePlayLoginArgs>(answer.Data().Json))
                  .ResumeOn(Context::Main);
    co_return InspectOutcome::Ok(result);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    if (ErrorAs<ApiException>(error)) {
      AccountLog::Info("inspect failed and got api exception, type: {0}", type);
    } else {
      AccountLog::Error("inspect failed, type: {0}, e: {1}", type, AccountLog::Redacted(error));
    }
  }
  // The server's refusal counts as an answer: not bound.
  co_return InspectOutcome::Ok({.Ok = false});
}

Task<BindResult> BindThrough(std::shared_ptr<AccountStateManager> manager, UniversalSdkType type,
                             Observable<AccountSdk::AgentLoginResult> signIn) {
  co_return co_await SendBinding(manager, type, co_await signIn);
}

Task<InspectOutcome> InspectThrough(std::shared_ptr<AccountStateManager> manager, UniversalSdkType type,
                                    Observable<AccountSdk::AgentLoginResult> signIn) {
  co_return co_await SendInspection(manager, type, co_await signIn);
}

}  // namespace

Observable<AccountSdk::BindGenericResult> AccountSdk::Bind(UniversalSdkType type, std::string extra) {
  if (type == UniversalSdkType::Unknown) type = core_->GameConfig()->GetDefaultGrantTypeKey();
  if (type == UniversalSdkType::Unknown) throw ArgumentError("invalid grantType config");
  if (type == UniversalSdkType::Email || type == UniversalSdkType::Phone || type == UniversalSdkType::AccountName) {
    throw NotSupportedError("A password account is bound on the account web site.");
  }
  const Observable<AgentLoginResult> signIn = AgentLogin(type, std::move(extra));
  return Observable<BindGenericResult>::FromTask(
      [manager = stateManager_, type, signIn] { return BindThrough(manager, type, signIn); });
}

Observable<AccountSdk::InspectGenericResult> AccountSdk::Inspect(UniversalSdkType type) {
  if (type != UniversalSdkType::Google && type != UniversalSdkType::Apple) {
    throw NotSupportedError("inspect type not supported");
  }
  const Observable<AgentLoginResult> signIn = AgentLogin(type, "");
  return Observable<InspectGenericResult>::FromTask(
      [manager = stateManager_, type, signIn] { return InspectThrough(manager, type, signIn); });
}

}  // namespace Orvalis::Services::Accounts
