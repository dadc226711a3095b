#pragma once

#include <memory>
#include <string>
#include <vector>

#include "orvalis/base/json/field.h"
#include "orvalis/base/text/ordered_map.h"
#include "orvalis/native_bridge/config/sdk_types.h"

namespace CoreKit::Config {

namespace json = Orvalis::json;

/// What the build tools know of one wrapper SDK. Main thread only.
struct HostSdkConfig {
  using Cache = Orvalis::OrderedMap<HostSdkType, std::shared_ptr<HostSdkConfig>>;

  HostSdkType sdkType = HostSdkType::None;
  std::vector<std::string> gradleDependencies;

  static Cache& SdkConfigsBuildCache();

  /// Null for `None` and for a type that is not cached. An empty cache is first filled from
  /// "Build/host_sdk_configs.json" in the persistent folder; a damaged file counts as none.
  static std::shared_ptr<HostSdkConfig> GetConfig(HostSdkType sdkType);

  /// Keeps the entries of the known types, and writes them to that file.
  static void CacheConfigBeforeBuild();

  static constexpr auto kFields = std::tuple{json::Field("sdkType", &HostSdkConfig::sdkType),
                                             json::Field("gradleDependencies", &HostSdkConfig::gradleDependencies)};
};

}  // namespace CoreKit::Config
