#pragma once

#include <memory>
#include <stop_token>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/service_clients/pipeline/service_client.h"

namespace Orvalis::Questionnaire::V1 {

/// Fetches and renews an access token for the game. The client neither keeps nor sends it, and never asks for it over
/// plain HTTP.
class ORVALIS_API AccessTokenClient : public Services::ServiceClient {
 public:
  AccessTokenClient(std::string baseUrl, std::shared_ptr<http::Client> httpClient);

  virtual Task<> RefreshAsync(std::stop_token stop = {});
  virtual Task<std::string> GetAsync(std::stop_token stop = {});
};

}  // namespace Orvalis::Questionnaire::V1
