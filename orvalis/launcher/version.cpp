#include "orvalis/launcher/version.h"

#include "orvalis/platform/assets/data_asset.h"
#include "orvalis/platform/assets/resources.h"

namespace brinnet {

std::shared_ptr<const VersionConfig> VersionManager::Config() {
  if (!config_) config_ = Orvalis::assets::LoadResource<VersionConfig>("VersionConfig");
  return config_;
}

std::string VersionManager::Version() {
  if (version_) return *version_;
  const auto config = Config();
  if (!config) return {};
  version_ = config->Version + "-" + config->BuildTime + "-" + config->BuildCommit;
  return *version_;
}

}  // namespace brinnet
