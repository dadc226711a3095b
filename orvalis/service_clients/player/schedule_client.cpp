/*
 * Sends the same path by Post or Get without a record or a reply type, so success shows only in
 * the status.
 */
#include "orvalis/service_clients/player/schedule_client.h"

namespace Orvalis::GiftCode::V1 {

Task<> ScheduleClient::RefreshStockInfoPostAsync(std::stop_token stop) {
  return Post("/v1/Schedule/RefreshStockInfo", stop);
}

Task<> ScheduleClient::RefreshStockInfoGetAsync(std::stop_token stop) {
  return Get("/v1/Schedule/RefreshStockInfo", stop);
}

}  // namespace Orvalis::GiftCode::V1
