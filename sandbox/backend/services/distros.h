#pragma once

#include <map>
#include <optional>
#include <string>

#include "sandbox/backend/site.h"

namespace Orvalis::sandbox {

/// Tells anyone whom the distribution that the request names lets in: at first, everybody.
class DistroService {
 public:
  explicit DistroService(Site& site);

  void DenyLogin(const std::string& distroId, std::string message);
  void DenyNewPlayers(const std::string& distroId, std::string message);

 private:
  struct Denials {
    std::optional<std::string> Login;
    std::optional<std::string> NewPlayers;
  };

  Reply Setting(const Call& call);

  Site& site_;
  std::map<std::string, Denials> denials_;
};

}  // namespace Orvalis::sandbox
