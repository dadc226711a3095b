#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "sandbox/backend/site.h"

namespace Orvalis::sandbox {

/// Lets each signed-in player redeem a code once, while its stock lasts. The stock refresh fills every stock again.
class GiftCodeService {
 public:
  explicit GiftCodeService(Site& site);

  /// Yields the gift's id.
  std::string Add(const std::string& code, std::string content, int stock = 100);

 private:
  struct Gift {
    std::string Id;
    std::string Content;
    int Stock = 0;
    int Left = 0;
    std::set<std::int64_t> Takers{};
  };

  Reply Exchange(const Call& call);
  Reply RefreshStock();

  Site& site_;
  std::map<std::string, Gift> gifts_;
};

}  // namespace Orvalis::sandbox
