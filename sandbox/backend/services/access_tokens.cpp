#include "sandbox/backend/services/access_tokens.h"

#include "sandbox/backend/call.h"

namespace Orvalis::sandbox {

AccessTokenService::AccessTokenService(Site& site) : site_(site) {
  site.On("GET", "/AccessToken/Get", Access::SignedIn,
          [this](const Call& call) { return Ok(boost::json::string(TokenOf(call.Uid))); });
  site.On("PUT", "/AccessToken/Refresh", Access::SignedIn, [this](const Call& call) {
    tokens_.erase(call.Uid);
    return Reply{200};
  });
}

std::string AccessTokenService::TokenOf(std::int64_t uid) {
  const auto lock = site_.Lock();
  return tokens_.try_emplace(uid, NewToken()).first->second;
}

}  // namespace Orvalis::sandbox
