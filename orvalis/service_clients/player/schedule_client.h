#pragma once

#include <stop_token>

#include "orvalis/base/api.h"
#include "orvalis/service_clients/pipeline/service_client.h"

namespace Orvalis::GiftCode::V1 {

/// Has the gift-code service refresh its stock, by either method.
class ORVALIS_API ScheduleClient : public Services::ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  virtual Task<> RefreshStockInfoPostAsync(std::stop_token stop = {});
  virtual Task<> RefreshStockInfoGetAsync(std::stop_token stop = {});
};

}  // namespace Orvalis::GiftCode::V1
