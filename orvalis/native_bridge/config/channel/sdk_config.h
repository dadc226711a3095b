#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/native_bridge/config/channel/agent_config.h"

namespace CoreKit::Config {

/// One wrapper SDK of the build.
struct ORVALIS_API HostSdkInfo {
  HostSdkType sdkType = HostSdkType::None;
  std::string version;

  /// "com.orvalis.sdk.wrapper.pdns".
  std::string HostPackageName() const;
  /// "com.orvalis.sdk.wrapper.pdns@2.1", or the name alone for a blank version.
  std::string HostPackageNameWithVersion() const;

  /// Always empty: a wrapper's dependencies stand in its `HostSdkConfig`.
  std::vector<std::string> GetAndroidDependencies() const { return {}; }

  HostSdkInfo Clone() const { return *this; }
  bool operator==(const HostSdkInfo&) const = default;

  static constexpr auto kFields =
      std::tuple{json::Field("sdkType", &HostSdkInfo::sdkType).ByName(), json::Field("version", &HostSdkInfo::version)};
};

/// The agents and SDKs of one channel. Copies share the agent configurations, of which any is null where the file says
/// so.
class ORVALIS_API SdkConfig {
 public:
  virtual ~SdkConfig() = default;

  ChannelType channelType = ChannelType::None;
  /// Whether the library's hosts are resolved through the HTTP-DNS service.
  bool usePDns = false;
  std::string packageName;
  Parameters appParams;
  std::vector<std::string> tags;
  std::vector<std::shared_ptr<AccountAgentConfig>> accountAgentConfigs;
  std::vector<std::shared_ptr<AdAgentConfig>> adAgentConfigs;
  std::vector<std::shared_ptr<SpecialAgentConfig>> specialAgentConfigs;
  std::vector<HostSdkInfo> hostSdks;

  /// `tags` and then the channel type's default tags, each once. Fixed by the first call, except in the editor. Main
  /// thread only.
  const std::vector<std::string>& FinalTags() const;

  /// Looks among the final tags, ignoring case.
  bool HasTag(std::string_view tag) const;
  bool HasTag(Orvalis::NamedEnum auto tag) const { return HasTag(Orvalis::EnumName(tag)); }

  /// Removes the white space around each text field, and around the keys and values of `appParams`.
  virtual void Trim();

  static constexpr auto kFields = std::tuple{json::Field("channelType", &SdkConfig::channelType).ByName(),
                                             json::Field("usePDns", &SdkConfig::usePDns),
                                             json::Field("packageName", &SdkConfig::packageName),
                                             json::Field("appParams", &SdkConfig::appParams),
                                             json::Field("tags", &SdkConfig::tags),
                                             json::Field("accountAgentConfigs", &SdkConfig::accountAgentConfigs),
                                             json::Field("adAgentConfigs", &SdkConfig::adAgentConfigs),
                                             json::Field("specialAgentConfigs", &SdkConfig::specialAgentConfigs),
                                             json::Field("hostSdks", &SdkConfig::hostSdks)};

 private:
  mutable std::optional<std::vector<std::string>> finalTags_;
};

/// A channel together with the settings of its Android build.
class ORVALIS_API SdkConfigBuild : public SdkConfig {
 public:
  /// Resource paths of the application's icons and of their corner badge.
  std::string legacyIcon;
  std::string roundIcon;
  std::string adptiveForeground;
  std::string adptiveBackground;
  std::string cornerSign;

  std::int32_t targetSdkVersion = 30;
  std::int32_t minSdkVersion = 22;
  bool isArm64 = true;
  bool isArm32 = false;
  bool initApplication = true;
  bool activated = false;

  /// The channel without the build's settings.
  SdkConfig CreateSdkConfig() const { return *this; }

  /// The native packages with their versions: those of the account, then the ad, then the special agents.
  std::vector<std::string> GetSdkWrapperBundles() const;
  /// Each of those up to its first ':'.
  std::vector<std::string> GetSdkWrapperNames() const;

  void Trim() override;

  static constexpr auto kFields = std::tuple_cat(
      SdkConfig::kFields,
      std::tuple{json::Field("legacyIcon", &SdkConfigBuild::legacyIcon),
                 json::Field("roundIcon", &SdkConfigBuild::roundIcon),
                 json::Field("adptiveForeground", &SdkConfigBuild::adptiveForeground),
                 json::Field("adptiveBackground", &SdkConfigBuild::adptiveBackground),
                 json::Field("cornerSign", &SdkConfigBuild::cornerSign),
                 json::Field("targetSdkVersion", &SdkConfigBuild::targetSdkVersion),
                 json::Field("minSdkVersion", &SdkConfigBuild::minSdkVersion),
                 json::Field("isArm64", &SdkConfigBuild::isArm64), json::Field("isArm32", &SdkConfigBuild::isArm32),
                 json::Field("initApplication", &SdkConfigBuild::initApplication),
                 json::Field("activated", &SdkConfigBuild::activated)});
};

}  // namespace CoreKit::Config
