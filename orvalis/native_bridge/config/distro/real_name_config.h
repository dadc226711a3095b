#pragma once

#include <cstdint>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/native_bridge/config/sdk_types.h"

// A distribution's real-name and anti-addiction settings. The library carries them for the game.
namespace CoreKit::Config {

namespace json = Orvalis::json;

ORVALIS_ENUM(RealNameSourcePolicy, std::int32_t, ThirdPartyChannel = 0, OrvalisServer = 1, OrvalisServerVietnam = 2);
ORVALIS_ENUM(RealNameCheckPolicy, std::int32_t, LocalClient = 0, LocalClientVietnam = 1, OrvalisServerChina = 2,
             OrvalisServerVietnam = 3);
ORVALIS_ENUM(AntiAddictionCheckPolicy, std::int32_t, ThirdPartyChannel = 0, OrvalisChinaMainland = 1,
             OrvalisVietnam = 2);

/// The ways out that a blocking window offers.
struct ORVALIS_API RealNameUIOption {
  bool isShowExitButton = true;
  bool isShowLogoutButton = true;

  static constexpr auto kFields = std::tuple{json::Field("isShowExitButton", &RealNameUIOption::isShowExitButton),
                                             json::Field("isShowLogoutButton", &RealNameUIOption::isShowLogoutButton)};
};

using AntiAddictionUIOption = RealNameUIOption;

/// How players of one login kind are verified.
struct ORVALIS_API RealNameRelationConfig {
  UniversalSdkType LoginSdkType = UniversalSdkType::Unknown;
  Config::RealNameSourcePolicy RealNameSourcePolicy = Config::RealNameSourcePolicy::ThirdPartyChannel;
  RealNameCheckPolicy realNameCheckPolicy = RealNameCheckPolicy::LocalClient;

  static constexpr auto kFields =
      std::tuple{json::Field("loginSdkType", &RealNameRelationConfig::LoginSdkType),
                 json::Field("realNameSourcePolicy", &RealNameRelationConfig::RealNameSourcePolicy),
                 json::Field("realNameVerifyPolicy", &RealNameRelationConfig::realNameCheckPolicy)};
};

struct ORVALIS_API RealNameChannelConfig {
  bool isEnabled = false;
  /// Honoured under the Vietnamese rules only.
  bool isAllowSkip = false;
  bool isAllowChangeRealName = false;
  /// Whether the remote real-name configuration is used.
  bool isEnableNetConfig = false;
  /// For how many days a verification is kept.
  std::int32_t cacheTtl = 7;
  RealNameUIOption UIOption;
  std::vector<RealNameRelationConfig> relationConfig;

  static constexpr auto kFields =
      std::tuple{json::Field("isEnabled", &RealNameChannelConfig::isEnabled),
                 json::Field("isAllowSkip", &RealNameChannelConfig::isAllowSkip),
                 json::Field("isAllowChangeRealName", &RealNameChannelConfig::isAllowChangeRealName),
                 json::Field("isEnableNetConfig", &RealNameChannelConfig::isEnableNetConfig),
                 json::Field("cacheTtl", &RealNameChannelConfig::cacheTtl),
                 json::Field("uiOption", &RealNameChannelConfig::UIOption),
                 json::Field("relationConfig", &RealNameChannelConfig::relationConfig)};
};

/// Whose play-time rules hold for one login kind.
struct ORVALIS_API AntiAddictionRelationConfig {
  UniversalSdkType LoginSdkType = UniversalSdkType::Unknown;
  AntiAddictionCheckPolicy antiAddictionCheckPolicy = AntiAddictionCheckPolicy::ThirdPartyChannel;

  static constexpr auto kFields =
      std::tuple{json::Field("loginSdkType", &AntiAddictionRelationConfig::LoginSdkType),
                 json::Field("antiAddictionPolicy", &AntiAddictionRelationConfig::antiAddictionCheckPolicy)};
};

struct ORVALIS_API AntiAddictionChannelConfig {
  bool isEnabled = false;
  /// Whether only players of at least `cadpaAgeLimit` years may enter.
  bool isEnableCADPA = false;
  std::uint32_t cadpaAgeLimit = 12;
  /// Whether the official make-up working days count when holidays are computed.
  bool useTiaoxiu = true;
  AntiAddictionUIOption UIOption;
  bool isStrict = true;
  std::vector<AntiAddictionRelationConfig> relationConfig;

  static constexpr auto kFields =
      std::tuple{json::Field("isEnabled", &AntiAddictionChannelConfig::isEnabled),
                 json::Field("isEnableCADPA", &AntiAddictionChannelConfig::isEnableCADPA),
                 json::Field("cadpaAgeLimit", &AntiAddictionChannelConfig::cadpaAgeLimit),
                 json::Field("useTiaoxiu", &AntiAddictionChannelConfig::useTiaoxiu),
                 json::Field("uiOption", &AntiAddictionChannelConfig::UIOption),
                 json::Field("isStrict", &AntiAddictionChannelConfig::isStrict),
                 json::Field("relationConfig", &AntiAddictionChannelConfig::relationConfig)};
};

}  // namespace CoreKit::Config
