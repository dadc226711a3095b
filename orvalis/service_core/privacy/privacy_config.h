#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/platform/assets/data_asset.h"
#include "orvalis/platform/assets/resources.h"

namespace Orvalis::Services::Core {

/// A small data asset that a game may author for its own use; the library reads none of it:
///
///     {"$type": "PrivacyConfig", "privacyDistroId": "store", "privacyGateWay": "https://...", "gameId": "demo"}
struct ORVALIS_API PrivacyConfig {
  static constexpr std::string_view CONFIG_PATH = "PrivacyConfig";

  std::string PrivacyDistroId;
  std::string PrivacyGateWay;
  std::string GameId;

  /// Null if the game has none. Main thread only.
  static std::shared_ptr<const PrivacyConfig> GetConfig();

  static constexpr auto kFields = std::tuple{json::Field("privacyDistroId", &PrivacyConfig::PrivacyDistroId),
                                             json::Field("privacyGateWay", &PrivacyConfig::PrivacyGateWay),
                                             json::Field("gameId", &PrivacyConfig::GameId)};
};

inline std::shared_ptr<const PrivacyConfig> PrivacyConfig::GetConfig() {
  return assets::LoadResource<PrivacyConfig>(CONFIG_PATH);
}

}  // namespace Orvalis::Services::Core
