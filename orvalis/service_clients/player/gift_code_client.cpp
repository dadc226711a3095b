/*
 * Posts a gift code as a JSON record and reads the answer as an `ExchangeReply`.
 */
#include "orvalis/service_clients/player/gift_code_client.h"

#include <utility>

#include "orvalis/service_clients/pipeline/client_rules.h"

namespace Orvalis::GiftCode::V1 {

GiftCodeClient::GiftCodeClient(std::string baseUrl, std::shared_ptr<http::Client> httpClient)
    : ServiceClient(std::move(baseUrl), std::move(httpClient), {.Network = Services::NetworkCheck::AfterFailedSend}) {}

// `body` ends when this returns, which is late enough: `Start` has turned it into text by then.
Task<ExchangeReply> GiftCodeClient::ExchangeAsync(std::optional<ExchangeRequest> body, std::stop_token stop) {
  return Post<ExchangeReply>("/v1/GiftCode/Exchange", body, stop);
}

}  // namespace Orvalis::GiftCode::V1
