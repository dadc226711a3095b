#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/json/field.h"
#include "orvalis/realname/records/real_name_config.h"

namespace Orvalis::RealName::Config {

/// One named set of rules in the packaged file.
struct ORVALIS_API HostRealNameConfig {
  std::string ConfigName;
  std::shared_ptr<Config::RealNameConfig> RealNameConfig;

  static constexpr auto kFields = std::tuple{json::Field("ConfigName", &HostRealNameConfig::ConfigName),
                                             json::Field("RealNameConfig", &HostRealNameConfig::RealNameConfig)};
};

/// The packaged rule file, "rnjax.bytes": the rules, and which of them each channel uses.
struct ORVALIS_API HostRealNameConfigData {
  std::map<std::string, std::int32_t> Channel2HostRealNameConfigIndex;
  std::vector<HostRealNameConfig> HostRealNameConfigs;

  /// The channel's rules; none for a channel that is not listed or points nowhere.
  std::shared_ptr<Config::RealNameConfig> Find(const std::string& channel) const;

  static constexpr auto kFields = std::tuple{
      json::Field("Channel2HostRealNameConfigIndex", &HostRealNameConfigData::Channel2HostRealNameConfigIndex),
      json::Field("HostRealNameConfigs", &HostRealNameConfigData::HostRealNameConfigs)};
};

/// The rule file of the content network: each channel's rules.
struct ORVALIS_API ExportRealNameConfigData {
  std::map<std::string, std::shared_ptr<Config::RealNameConfig>> Channel2RealNameConfig;

  static constexpr auto kFields =
      std::tuple{json::Field("Channel2RealNameConfig", &ExportRealNameConfigData::Channel2RealNameConfig)};
};

/// Chooses the rules: the packaged file's for the channel, then the content network's rule and holiday files, which
/// are kept in the persistent folder. Main thread only.
///
/// A rule file that does not decipher fails the operation that reads it, after "Decrypt err ..." in the log.
class ORVALIS_API RealNameConfigManager {
 public:
  /// The packaged choice, made for the configured channel on first use.
  static std::shared_ptr<Config::RealNameConfig> RealNameConfig();
  static void LoadRealNameConfigByChannelName(std::string channelName);
  static void SetRealNameConfigByConfigName(const std::string& configName);
  static void SetRealNameConfig(std::shared_ptr<Config::RealNameConfig> config);

  /// Read on first use; a missing or empty file holds nothing.
  static const Config::HostRealNameConfigData& HostRealNameConfigData();
  /// Reads the packaged file again.
  static void LoadRealNameTotalConfig();
  static ExportRealNameConfigData LoadRealNameExportConfig(const std::filesystem::path& path);

  /// Installs the synced rules of the channel, or the packaged choice, with the synced holidays. Never empty.
  static std::shared_ptr<Config::RealNameConfig> SetNetConfigFromCache(bool afterFetch);
  /// Syncs both folders, waiting at most 7 s, and then applies what is on disk.
  static Task<std::shared_ptr<Config::RealNameConfig>> FetchNetConfig();

  static std::filesystem::path PackagedPath();
  static std::filesystem::path LocalRoot();
  static std::filesystem::path NetConfigPath();
  static std::filesystem::path VacationPath();
  /// The content network's folder of this build: "/game-test/" for development builds, else "/game/".
  static std::string FileUrl();
};

}  // namespace Orvalis::RealName::Config
