/*
 * Gets the backend's time and passes its text on without parsing it.
 */
#include "orvalis/service_clients/startup/time_client.h"

namespace Orvalis::ServerTime::V1 {

Task<UtcNowResponse> TimeClient::UtcNowAsync(std::stop_token stop) { return Get<UtcNowResponse>("/Time/UtcNow", stop); }

}  // namespace Orvalis::ServerTime::V1
