/*
 * Turns each call of the identity service into a POST through the base class, reads included. A
 * method hands Post a path, the caller's record if the call takes one, and the stop token, and
 * returns the resulting task as it is, so the client keeps no state of its own between calls. How
 * requests are checked and failures worded is set once, by the rules that the constructor passes
 * on.
 */
#include "orvalis/account_clients/identity/idcheck_client.h"

#include <utility>

#include "orvalis/service_clients/pipeline/client_rules.h"

namespace Orvalis::Idcheck::V1 {
namespace {

// The text says that the user does not exist or has an empty card number. The two reads of an
// identity pass it beside their path; the other calls have no message of their own.
constexpr const char* kNoIdentity = "用户不存在或用户身份证号为空";

// The two messages mean "wrong parameters" and "internal server error". Rules not named here keep
// the defaults of ClientRules.
Services::ClientRules IdcheckRules() {
  return {.Network = Services::NetworkCheck::AfterFailedSend,
          .RequiresRecord = true,
          .CarriesSecrets = true,
          .BadRequestMessage = "参数错误",
          .ServerErrorMessage = "服务器内部错误"};
}

}  // namespace

IdcheckClient::IdcheckClient(std::string baseUrl, std::shared_ptr<http::Client> httpClient)
    : ServiceClient(std::move(baseUrl), std::move(httpClient), IdcheckRules()) {}

Task<ValidateResponse> IdcheckClient::ValidateAsync(std::optional<ValidateRequest> body, std::stop_token stop) {
  return Post<ValidateResponse>("/Idcheck/Validate", body, stop);
}

Task<ValidateVNResponse> IdcheckClient::ValidateVNAsync(std::optional<ValidateVNRequest> body, std::stop_token stop) {
  return Post<ValidateVNResponse>("/Idcheck/ValidateVN", body, stop);
}

// Post without a type argument gives a Task<>: the caller learns whether the call succeeded, but
// gets no record.
Task<> IdcheckClient::LoginHistoryVNAsync(std::optional<LoginHistoryVNRequest> body, std::stop_token stop) {
  return Post("/Idcheck/LoginHistoryVN", body, stop);
}

// No record goes with the request; the braces join path and message into a single argument.
Task<GetIdentityResponse> IdcheckClient::GetIdentityAsync(std::stop_token stop) {
  return Post<GetIdentityResponse>({"/Idcheck/GetIdentity", kNoIdentity}, stop);
}

Task<GetIdentityVNResponse> IdcheckClient::GetIdentityVNAsync(std::stop_token stop) {
  return Post<GetIdentityVNResponse>({"/Idcheck/GetIdentityVN", kNoIdentity}, stop);
}

Task<> IdcheckClient::NotifyUserSessionAsync(std::optional<NotifyUserSessionRequest> body, std::stop_token stop) {
  return Post("/Idcheck/NotifyUserSession", body, stop);
}

Task<> IdcheckClient::SessionHeartBeatAsync(std::optional<SessionHeartBeatRequest> body, std::stop_token stop) {
  return Post("/Idcheck/SessionHeartBeat", body, stop);
}

Task<> IdcheckClient::GameTimeReportAsync(std::optional<GameTimeReportRequest> body, std::stop_token stop) {
  return Post("/Idcheck/GameTimeReport", body, stop);
}

Task<GetGameTimeResponse> IdcheckClient::GetGameTimeAsync(std::optional<GetGameTimeRequest> body,
                                                          std::stop_token stop) {
  return Post<GetGameTimeResponse>("/Idcheck/GetGameTime", body, stop);
}

Task<> IdcheckClient::ChangePurchasedAmountAsync(std::optional<ChangePurchasedAmountRequest> body,
                                                 std::stop_token stop) {
  return Post("/Idcheck/ChangePurchasedAmount", body, stop);
}

// Takes no record, unlike GetGameTimeAsync, whose request names a country.
Task<GetPurchasedAmountResponse> IdcheckClient::GetPurchasedAmountAsync(std::stop_token stop) {
  return Post<GetPurchasedAmountResponse>("/Idcheck/GetPurchasedAmount", stop);
}

}  // namespace Orvalis::Idcheck::V1
