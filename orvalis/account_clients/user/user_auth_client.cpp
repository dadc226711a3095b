#include "orvalis/account_clients/user/user_auth_client.h"

#include <utility>

#include "orvalis/account_clients/user/internal/account_rules.h"
#include "orvalis/common/results/api_exception.h"
#include "orvalis/platform/device/device.h"

namespace Orvalis::Services::UserAuthService {
namespace {

void RefuseWhenOffline(http::Request&) {
  if (device::IsNetworkReachable()) return;
  const Core::Errors::ErrorResponse error{static_cast<int>(LoginErrorKind::NetworkUnavailable), "Network unavailable"};
  throw Core::Errors::ApiException("Bad Request", 400, std::nullopt, {}, error);
}

ClientRules UserAuthRules() {
  ClientRules rules = AccountRules();
  rules.PrepareRequest = RefuseWhenOffline;
  return rules;
}

}  // namespace

UserAuthClient::UserAuthClient(std::string baseUrl, std::shared_ptr<http::Client> httpClient)
    : ServiceClient(std::move(baseUrl), std::move(httpClient), UserAuthRules()) {}

Task<LoginReply> UserAuthClient::LoginAsync(std::optional<LoginArgs> body, std::stop_token stop) {
  return Post<LoginReply>("/UserAuth/Login", body, stop);
}

Task<LoginReply> UserAuthClient::PasswordAsync(std::optional<PasswordLogin> body, std::stop_token stop) {
  return Post<LoginReply>("/UserAuth/Password", body, stop);
}

Task<LoginReply> UserAuthClient::GooglePlayLoginAsync(std::optional<GooglePlayLoginArgs> body, std::stop_token stop) {
  return Post<LoginReply>("/UserAuth/GooglePlayLogin", body, stop);
}

Task<LoginReply> UserAuthClient::GooglePlayAsync(std::optional<GooglePlayLoginArgs> body, std::stop_token stop) {
  return Post<LoginReply>("/UserAuth/GooglePlay", body, stop);
}

Task<LoginReply> UserAuthClient::RegisterByPhoneAsync(std::optional<RegisterByPhoneArgs> body, std::stop_token stop) {
  return Post<LoginReply>("/UserAuth/RegisterByPhone", body, stop);
}

Task<> UserAuthClient::ResetPasswordByPhoneAsync(std::optional<ResetPasswordByPhoneArgs> body, std::stop_token stop) {
  return Post("/UserAuth/ResetPasswordByPhone", body, stop);
}

Task<> UserAuthClient::RegisterByEmailAsync(std::optional<RegisterByEmailArgs> body, std::stop_token stop) {
  return Post("/UserAuth/RegisterByEmail", body, stop);
}

Task<> UserAuthClient::ResetPasswordByEmailAsync(std::optional<ResetPasswordByEmailArgs> body, std::stop_token stop) {
  return Post("/UserAuth/ResetPasswordByEmail", body, stop);
}

Task<> UserAuthClient::SendVerificationCodeAsync(std::optional<SendVerificationCodeArgs> body, std::stop_token stop) {
  return Post("/UserAuth/SendVerificationCode", body, stop);
}

Task<> UserAuthClient::ValidateVerificationCodeAsync(std::optional<VerifyCodeArgs> body, std::stop_token stop) {
  return Post("/UserAuth/ValidateVerificationCode", body, stop);
}

Task<> UserAuthClient::CancelDeactivationRequestAsync(std::optional<CancelDeactivationRequestArgs> body,
                                                      std::stop_token stop) {
  return Post("/UserAuth/CancelDeactivationRequest", body, stop);
}

}  // namespace Orvalis::Services::UserAuthService
