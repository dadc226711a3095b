#include "orvalis/native_bridge/config/tooling/internal/host_sdk_config.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/native_bridge/files/json_util.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/device/stored_value.h"

namespace CoreKit::Config {
namespace {

struct CacheSlot {
  HostSdkConfig::Cache Configs;
};

std::filesystem::path CachePath() { return Orvalis::device::PersistentFolder() / "Build" / "host_sdk_configs.json"; }

}  // namespace

HostSdkConfig::Cache& HostSdkConfig::SdkConfigsBuildCache() {
  return Orvalis::Runtime::Current().Slot<CacheSlot>().Configs;
}

std::shared_ptr<HostSdkConfig> HostSdkConfig::GetConfig(HostSdkType sdkType) {
  if (sdkType == HostSdkType::None) return nullptr;

  Cache& cache = SdkConfigsBuildCache();
  if (cache.empty() && Util::FileUtil::Exists(CachePath())) {
    const std::filesystem::path path = CachePath();
    const auto read = [&] { return Util::JsonUtil::LoadJson<Cache>(path); };
    cache = Orvalis::stored::ReadOrAbsent(path.string(), read).value_or(Cache());
  }
  const auto* config = cache.Find(sdkType);
  return config ? *config : nullptr;
}

void HostSdkConfig::CacheConfigBeforeBuild() {
  Cache rebuilt;
  for (const Orvalis::EnumEntry& entry : Orvalis::EnumEntries<HostSdkType>()) {
    const auto type = static_cast<HostSdkType>(entry.Value);
    if (auto config = GetConfig(type)) rebuilt[type] = std::move(config);
  }
  SdkConfigsBuildCache() = std::move(rebuilt);
  Util::JsonUtil::SaveJson(SdkConfigsBuildCache(), CachePath());
}

}  // namespace CoreKit::Config
