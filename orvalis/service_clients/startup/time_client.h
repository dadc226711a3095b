#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/service_clients/pipeline/service_client.h"

namespace Orvalis::ServerTime::V1 {

struct ORVALIS_API UtcNowResponse {
  /// Unix milliseconds as decimal digits. The client does not check them.
  std::optional<std::string> Time{};

  static constexpr auto kFields = std::tuple{json::Field("time", &UtcNowResponse::Time).Optional()};
};

/// Asks for the backend's clock, which the player cannot set.
class ORVALIS_API TimeClient : public Services::ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  virtual Task<UtcNowResponse> UtcNowAsync(std::stop_token stop = {});
};

}  // namespace Orvalis::ServerTime::V1
