#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sandbox/backend/site.h"

namespace Orvalis::sandbox {

/// Serves "/Idcheck/" to signed-in players. Any name passes with a card number whose date and check digit are right.
class IdentityCheckService {
 public:
  /// What the service knows of one player.
  struct Dossier {
    /// Each as the JSON text of a reply's "user"; empty until a check has passed.
    std::string Identity{};
    std::string VnIdentity{};
    int PassedChecks = 0;
    std::set<std::string> OpenSessions{};
    /// By country.
    std::map<std::string, std::int64_t> SecondsPlayed{};
    std::int64_t Purchased = 0;
    std::vector<std::string> LoginDevices{};
  };

  explicit IdentityCheckService(Site& site);

  Dossier Of(std::int64_t uid);

 private:
  Site& site_;
  std::map<std::int64_t, Dossier> dossiers_;
};

}  // namespace Orvalis::sandbox
