#include "orvalis/accounts/login/internal/user_auth_extensions.h"

#include <utility>

#include "orvalis/accounts/internal/account_log.h"
#include "orvalis/accounts/login/internal/login_errors.h"
#include "orvalis/accounts/state/account_state_manager.h"
#include "orvalis/base/http/errors.h"
#include "orvalis/common/results/api_exception.h"
#include "orvalis/platform/device/device.h"

namespace Orvalis::Services::Accounts {
namespace {

using Core::Errors::ApiException;
using Sdk::AccountStateManager;
using UserAuthService::LoginArgs;
using UserAuthService::LoginReply;
using UserAuthService::UserAuthClient;

void ConfirmToChannel(CoreKit::AgentHub& hub, UniversalSdkType type, const Sdk::User& user) {
  const auto& native = user.NativeUserInfo;
  const bool isChannelUser = type != UniversalSdkType::Guest && native && !native->Id.value_or("").empty();
  hub.userInfo()->SetUserId(isChannelUser ? native->Id : std::to_string(user.Id));
  hub.userInfo()->SetUserName(isChannelUser ? native->Name : "");
  try {
    hub.Account().callLoginConfirmSuccess(isChannelUser ? native->Extra.value_or("") : "");
  } catch (const Error&) {
    // The player is signed in by now, so this is no failure of the login.
    AccountLog::Exception(std::current_exception());
  }
}

LoginFailure Explain(UniversalSdkType type, const std::exception_ptr& error) {
  if (const auto* refusal = ErrorAs<ApiException>(error)) {
    LoginFailure failure = UserAuthExtensions::ToLoginFailure(error);
    if (failure.Error == LoginErrorCode::PlayerHasBeenBanned) {
      UserAuthExtensions::HandleBanInfo(AccountStateManager::Instance().State->User, failure.Details);
    }
    AccountLog::Error("login failed, type: {0}, e: {1}, message: {2}, error: {3}, description: {4}", type,
                      AccountLog::Redacted(error), refusal->Result().Msg, failure.Error, failure.Description);
    return failure;
  }
  if (ErrorAs<http::RequestError>(error)) {
    LoginFailure failure = OfflineFailure();
    failure.Exception = error;
    return failure;
  }
  AccountLog::Error("login failed and got unknown exception, type: {0}, e: {1}, message: {2}", type, error,
                    MessageOf(error));
  AccountLog::Exception(error);
  return UnexpectedFailure(error);
}

Task<LoginGenericResult> SendLogin(std::shared_ptr<UserAuthClient> client, LoginArgs args) {
  const UniversalSdkType type = args.LoginType;
  try {
    const LoginReply reply = co_await client->LoginAsync(std::move(args)).ResumeOn(Context::Main);
    AccountLog::Info("login success, type: {0}", type);
    AccountStateManager& manager = AccountStateManager::Instance();
    manager.Login(type, reply);
    ConfirmToChannel(*manager.Core->AgentAdaptor().AgentHub, type, manager.State->User);
    co_return LoginGenericResult::Ok(manager.State);
  } catch (...) {
    co_return LoginGenericResult::Err(Explain(type, std::current_exception()));
  }
}

Task<LoginGenericResult> SendPasswordLogin(std::shared_ptr<UserAuthClient> client, LoginArgs args) {
  const AccountStateManager& manager = AccountStateManager::Instance();
  if (!manager.AcceptLoginType(args.LoginType) && !manager.OnlyLoginByOAuth()) {
    co_return LoginGenericResult::Err(UnsupportedKindFailure());
  }
  if (!device::IsNetworkReachable()) co_return LoginGenericResult::Err(OfflineFailure());
  co_return co_await SendLogin(std::move(client), std::move(args));
}

Task<> WarnOfFailure(Task<UserAuthService::LogoutReply> revocation) {
  try {
    co_await std::move(revocation).Anywhere();
  } catch (...) {
    AccountLog::Warning("RevokeLatestSessionOrDefault failed: {0}", AccountLog::Redacted(std::current_exception()));
  }
}

}  // namespace

Observable<LoginGenericResult> UserAuthExtensions::LoginByCredential(std::shared_ptr<UserAuthClient> user,
                                                                     UniversalSdkType type, std::string credential) {
  const LoginArgs args{.LoginType = type, .Credential = std::move(credential)};
  return Observable<LoginGenericResult>::FromTask([user = std::move(user), args] { return SendLogin(user, args); });
}

Observable<LoginGenericResult> UserAuthExtensions::LoginByPassword(std::shared_ptr<UserAuthClient> user,
                                                                   UniversalSdkType type, std::string account,
                                                                   std::string password) {
  const LoginArgs args{.LoginType = type, .Account = std::move(account), .Password = std::move(password)};
  return Observable<LoginGenericResult>::FromTask(
      [user = std::move(user), args] { return SendPasswordLogin(user, args); });
}

LoginFailure UserAuthExtensions::ToLoginFailure(const std::exception_ptr& error) {
  const auto* refusal = ErrorAs<ApiException>(error);
  if (!refusal) throw ArgumentError("Only the failure of a service call has a login error code.");
  const Core::Errors::ErrorResponse& body = refusal->Result();
  const LoginErrorCode code = LoginErrorCodeExtension::FromServerCode(body.Error);
  return {.Error = code,
          .Description = body.Detail("localizedDetail").value_or(LoginErrorCodeExtension::Localize(code)),
          .Details = body.Errordetails.value_or(Core::ErrorDetails()),
          .Exception = error};
}

void UserAuthExtensions::RevokeLatestSessionOrDefault(UserAuthService::UserProfileClient& user) {
  WarnOfFailure(user.LogoutAsync()).Forget();
}

}  // namespace Orvalis::Services::Accounts
