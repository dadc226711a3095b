#include "orvalis/service_clients/player/access_token_client.h"

namespace Orvalis::Questionnaire::V1 {

Task<> AccessTokenClient::RefreshAsync(std::stop_token stop) { return Put("/AccessToken/Refresh", stop); }

Task<std::string> AccessTokenClient::GetAsync(std::stop_token stop) {
  return Get<std::string>("/AccessToken/Get", stop);
}

}  // namespace Orvalis::Questionnaire::V1
