#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/native_bridge/config/channel/sdk_config.h"
#include "orvalis/native_bridge/config/distro/account_rules.h"
#include "orvalis/native_bridge/config/distro/grant_types.h"
#include "orvalis/native_bridge/config/distro/real_name_config.h"

namespace CoreKit::Config {

ORVALIS_ENUM(PrivacyPolicyKind, std::int32_t, ChinaMainland = 0, None = 1);

struct ORVALIS_API SubDistroInfo {
  std::string Id;
  std::string Name;

  static constexpr auto kFields =
      std::tuple{json::Field("id", &SubDistroInfo::Id), json::Field("name", &SubDistroInfo::Name)};
};

/// The store or channel that this build is made for.
struct ORVALIS_API DistroInfo {
  std::string Id;
  std::string Name;
  /// The first is the default.
  std::optional<GrantTypeList> GrantTypes;
  std::optional<Config::Profiles> Profiles;
  std::optional<Config::RealNameChannelConfig> RealNameChannelConfig;
  std::optional<Config::AntiAddictionChannelConfig> AntiAddictionChannelConfig;
  /// By the channel id that the host activity reports.
  Orvalis::OrderedMap<std::string, SubDistroInfo> SubDistroInfos;
  PrivacyPolicyKind ShowPrivacyPolicy = PrivacyPolicyKind::None;
  std::optional<Config::AdditionalRules> AdditionalRules;
  /// Holds the secrets of the channel's SDKs: never log it.
  SdkConfigBuild BuildConfig;

  SdkConfigBuild& getSdkConfigBuild() { return BuildConfig; }
  void setSdkConfigBuild(SdkConfigBuild value) { BuildConfig = std::move(value); }

  /// Whether the real distribution is the sub-distribution that the host reports.
  bool IsBlendDistro() const { return !SubDistroInfos.empty(); }

  static constexpr auto kFields =
      std::tuple{json::Field("id", &DistroInfo::Id),
                 json::Field("name", &DistroInfo::Name),
                 json::Field("grantTypes", &DistroInfo::GrantTypes),
                 json::Field("profiles", &DistroInfo::Profiles),
                 json::Field("realNameConfig", &DistroInfo::RealNameChannelConfig),
                 json::Field("antiAddictionConfig", &DistroInfo::AntiAddictionChannelConfig),
                 json::Field("subDistroIds", &DistroInfo::SubDistroInfos),
                 json::Field("showPrivacyPolicy", &DistroInfo::ShowPrivacyPolicy),
                 json::Field("additionalRules", &DistroInfo::AdditionalRules),
                 json::Field("buildConfig", &DistroInfo::BuildConfig)};
};

/// The content of "distroConfig.bytes". Modules adjust it in place at start-up, so pass it on by `shared_ptr`.
struct ORVALIS_API GameConfig {
  std::string Id;
  std::string Name;
  std::string Version;
  DistroInfo Distro;

  /// The kind of the first grant type, or `Unknown`.
  UniversalSdkType GetDefaultGrantTypeKey() const;

  /// The kind of each grant type, in order. None if the distribution has no list.
  std::optional<std::vector<UniversalSdkType>> GetAllGrantTypeKey() const;

  /// A password grant counts as the account type it allows. `Unknown` for null, for "Sms" and "AppleGameCenter", and
  /// for a type that is no `LoginType` name.
  static UniversalSdkType GetSdkTypeFromGrantType(const IGrantType* grantType);

  /// Removes the white space around `Id`, `Name` and `Version`.
  void Trim();

  static constexpr auto kFields =
      std::tuple{json::Field("id", &GameConfig::Id), json::Field("name", &GameConfig::Name),
                 json::Field("version", &GameConfig::Version), json::Field("distro", &GameConfig::Distro)};
};

/// All distributions of one game, as a remote service lists them.
struct ORVALIS_API GameConfigsFromRemote {
  std::string Id;
  std::string Name;
  std::string Version;
  std::vector<DistroInfo> Distros;

  static constexpr auto kFields = std::tuple{
      json::Field("id", &GameConfigsFromRemote::Id), json::Field("name", &GameConfigsFromRemote::Name),
      json::Field("version", &GameConfigsFromRemote::Version), json::Field("distros", &GameConfigsFromRemote::Distros)};
};

}  // namespace CoreKit::Config
