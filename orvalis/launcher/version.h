#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/framework/singleton.h"

namespace brinnet {

ORVALIS_ENUM(ReleaseType, std::int32_t, Release = 0, ReleaseTest = 1, Debug = 2);

/// How the game signs players in.
ORVALIS_ENUM(LoginType, std::int32_t, SDK = 0, Account = 1);

/// The build's version record: the data asset that the build fills and ships as the resource "VersionConfig".
struct ORVALIS_API VersionConfig {
  /// Names the patch's folder, and opens the full version text.
  std::string Version = "1.0";
  std::string VersionCode = "0";
  std::string ChannelName;
  std::string BuildTime;
  /// The source revision of the build.
  std::string BuildCommit;
  /// Only `Debug` changes what the launcher does.
  brinnet::ReleaseType ReleaseType = ReleaseType::Release;
  bool RealnameInclude = false;
  bool TdInclude = false;
  bool PrivacyInclude = false;
  std::optional<std::string> UpgradeUrl;
  std::optional<std::string> FeedbackUrl;
  std::optional<std::string> SurveyUrl;
  /// A QQ group number.
  std::optional<std::string> QqGroup;
  brinnet::LoginType LoginType = LoginType::SDK;

  static constexpr auto kFields = std::tuple{Orvalis::json::Field("version", &VersionConfig::Version),
                                             Orvalis::json::Field("versionCode", &VersionConfig::VersionCode),
                                             Orvalis::json::Field("channelName", &VersionConfig::ChannelName),
                                             Orvalis::json::Field("buildTime", &VersionConfig::BuildTime),
                                             Orvalis::json::Field("buildCommit", &VersionConfig::BuildCommit),
                                             Orvalis::json::Field("releaseType", &VersionConfig::ReleaseType),
                                             Orvalis::json::Field("realnameInclude", &VersionConfig::RealnameInclude),
                                             Orvalis::json::Field("tdInclude", &VersionConfig::TdInclude),
                                             Orvalis::json::Field("privacyInclude", &VersionConfig::PrivacyInclude),
                                             Orvalis::json::Field("upgradeUrl", &VersionConfig::UpgradeUrl),
                                             Orvalis::json::Field("feedbackUrl", &VersionConfig::FeedbackUrl),
                                             Orvalis::json::Field("surveyUrl", &VersionConfig::SurveyUrl),
                                             Orvalis::json::Field("qqGroup", &VersionConfig::QqGroup),
                                             Orvalis::json::Field("loginType", &VersionConfig::LoginType)};
};

/// Owns the version record for the runtime. Main thread only.
class ORVALIS_API VersionManager : public Singleton<VersionManager> {
 public:
  /// The record, loaded at first use. Null while there is no resource "VersionConfig": the next call looks again. A
  /// damaged one throws the error that names it.
  std::shared_ptr<const VersionConfig> Config();

  /// "version-buildTime-buildCommit", made once from `Config`; empty parts stay empty. Empty, and not kept, while
  /// there is no record.
  std::string Version();

  /// For the game-logic module; nothing here reads it.
  bool GMInited = false;

 private:
  std::shared_ptr<const VersionConfig> config_;
  std::optional<std::string> version_;
};

}  // namespace brinnet
