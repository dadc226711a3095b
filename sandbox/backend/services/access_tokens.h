#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "sandbox/backend/site.h"

namespace Orvalis::sandbox {

/// Holds one access token for each player, until it is refreshed.
class AccessTokenService {
 public:
  explicit AccessTokenService(Site& site);

  std::string TokenOf(std::int64_t uid);

 private:
  Site& site_;
  std::map<std::int64_t, std::string> tokens_;
};

}  // namespace Orvalis::sandbox
