#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"

namespace CoreKit::Config {

namespace json = Orvalis::json;

/// The content of "project.bytes": what all distributions of the game have in common.
struct ORVALIS_API ProjectConfig {
  std::string gameId;
  /// The name that the real-name flow shows.
  std::string gameName;
  /// The game's age rating in years.
  std::int32_t ageCADPA = 0;
  std::vector<std::string> tags;

  /// Read at first use, and kept apart from `SdkConfigManager::projectConfig`. Null while the file is missing or
  /// unreadable. Safe from any thread.
  static std::shared_ptr<ProjectConfig> config();

  static constexpr auto kFields =
      std::tuple{json::Field("gameId", &ProjectConfig::gameId), json::Field("gameName", &ProjectConfig::gameName),
                 json::Field("ageCADPA", &ProjectConfig::ageCADPA), json::Field("tags", &ProjectConfig::tags)};
};

}  // namespace CoreKit::Config
