#pragma once

#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "orvalis/account_clients/identity/records.h"
#include "orvalis/account_clients/identity/vn_records.h"
#include "orvalis/base/api.h"
#include "orvalis/service_clients/pipeline/service_client.h"

namespace Orvalis::Idcheck::V1 {

/// Checks identities, and counts play time and purchases, for the player whom the HTTP client's default headers name.
/// It tries even when the device reports no network, and never over plain HTTP. A missing record fails the call with
/// `ArgumentError`.
class ORVALIS_API IdcheckClient : public Services::ServiceClient {
 public:
  IdcheckClient(std::string baseUrl, std::shared_ptr<http::Client> httpClient);

  virtual Task<ValidateResponse> ValidateAsync(std::optional<ValidateRequest> body, std::stop_token stop = {});
  virtual Task<ValidateVNResponse> ValidateVNAsync(std::optional<ValidateVNRequest> body, std::stop_token stop = {});
  virtual Task<> LoginHistoryVNAsync(std::optional<LoginHistoryVNRequest> body, std::stop_token stop = {});

  /// For a player without an identity these two fail with the status 404 and the server's error body.
  virtual Task<GetIdentityResponse> GetIdentityAsync(std::stop_token stop = {});
  virtual Task<GetIdentityVNResponse> GetIdentityVNAsync(std::stop_token stop = {});

  virtual Task<> NotifyUserSessionAsync(std::optional<NotifyUserSessionRequest> body, std::stop_token stop = {});
  virtual Task<> SessionHeartBeatAsync(std::optional<SessionHeartBeatRequest> body, std::stop_token stop = {});

  virtual Task<> GameTimeReportAsync(std::optional<GameTimeReportRequest> body, std::stop_token stop = {});
  virtual Task<GetGameTimeResponse> GetGameTimeAsync(std::optional<GetGameTimeRequest> body, std::stop_token stop = {});

  virtual Task<> ChangePurchasedAmountAsync(std::optional<ChangePurchasedAmountRequest> body,
                                            std::stop_token stop = {});
  virtual Task<GetPurchasedAmountResponse> GetPurchasedAmountAsync(std::stop_token stop = {});
};

}  // namespace Orvalis::Idcheck::V1
