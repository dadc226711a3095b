#pragma once

#include <filesystem>
#include <memory>

#include "orvalis/base/api.h"
#include "orvalis/native_bridge/ciphers/kit_keys.h"
#include "orvalis/native_bridge/config/game_config.h"
#include "orvalis/native_bridge/config/project_config.h"
#include "orvalis/native_bridge/files/json_util.h"

namespace CoreKit::Config {

/// Reads the two packaged configuration files. Safe from any thread, and every caller gets the same record; the records
/// themselves are not synchronised.
struct ORVALIS_API SdkConfigManager {
  /// Loads the file unless a record is held. Throws `ArgumentError` if there is no file. If it cannot be read, that is
  /// logged, the result is null, and the next call tries again.
  static std::shared_ptr<GameConfig> gameConfig();
  static void SetGameConfig(std::shared_ptr<GameConfig> config);

  /// Replaces the record by the file's, with the failures of `gameConfig`.
  static void LoadGameConfig();
  static std::filesystem::path GameConfigPath();

  /// As `gameConfig`, but a missing file gives an empty record.
  static std::shared_ptr<ProjectConfig> projectConfig();
  static void LoadProjectConfig();

  /// Writes any record, enciphered like the distribution configuration.
  static void SaveConfig(const Util::Serializable auto& config, const std::filesystem::path& filePath) {
    Util::JsonUtil::SaveJsonWithCrypt(config, filePath, Util::DistroKeyText());
  }
};

}  // namespace CoreKit::Config
