#pragma once

#include <map>
#include <string>

#include "sandbox/backend/site.h"

namespace Orvalis::sandbox {

/// Hands anyone the game's remote configuration: sections of texts.
class ConfigurationService {
 public:
  explicit ConfigurationService(Site& site);

  /// `Set("Hotfix", "cdn", url)` says where the patch lies.
  void Set(const std::string& section, const std::string& key, std::string value);

 private:
  Site& site_;
  std::map<std::string, std::map<std::string, std::string>> sections_;
};

}  // namespace Orvalis::sandbox
