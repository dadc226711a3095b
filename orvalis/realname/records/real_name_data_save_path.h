#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"

namespace Orvalis::RealName::PlayerData {

struct PlayedTimeData;

/// The names of the record files and their folders.
struct ORVALIS_API RealNameConst {
  /// Cuts sessions into runs: a session more than `day` days after the start of its run's first begins a new one.
  static std::vector<std::vector<PlayedTimeData>> Throttle(const std::vector<PlayedTimeData>& sessions,
                                                           std::int32_t day);

  static constexpr std::string_view JSONSUFFIX = ".json";
  static constexpr std::string_view REALNAME = "RealName";
  static constexpr std::string_view PLAYERBIRTHNAMEDATA = "PlayerBirthNameData";
  static constexpr std::string_view PLAYTIMEPURCHASEDATA = "PlayTimePurchaseData";
};

/// Where the real-name records live: by default "RealName" in the persistent folder. Main thread only.
class ORVALIS_API RealNameDataSavePath {
 public:
  static std::filesystem::path RootPath();
  /// Takes effect for a store that has not been used yet.
  static void SetSavePath(std::filesystem::path path);

  static std::filesystem::path PlayerBirthNameDataPath() { return RootPath() / RealNameConst::PLAYERBIRTHNAMEDATA; }
  static std::filesystem::path PlayTimePurchaseDataPath() { return RootPath() / RealNameConst::PLAYTIMEPURCHASEDATA; }
};

}  // namespace Orvalis::RealName::PlayerData
