/*
 * Maps token renewal to a Put whose reply body is not read, and fetching to a Get that reads a
 * JSON string.
 */
#include "orvalis/service_clients/player/access_token_client.h"

#include <utility>

#include "orvalis/service_clients/pipeline/client_rules.h"

namespace Orvalis::Questionnaire::V1 {

// `Start` copies this flag into the request, which makes a plain-HTTP address fail.
AccessTokenClient::AccessTokenClient(std::string baseUrl, std::shared_ptr<http::Client> httpClient)
    : ServiceClient(std::move(baseUrl), std::move(httpClient), {.CarriesSecrets = true}) {}

Task<> AccessTokenClient::RefreshAsync(std::stop_token stop) { return Put("/AccessToken/Refresh", stop); }

Task<std::string> AccessTokenClient::GetAsync(std::stop_token stop) {
  return Get<std::string>("/AccessToken/Get", stop);
}

}  // namespace Orvalis::Questionnaire::V1
