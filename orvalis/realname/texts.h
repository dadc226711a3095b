#pragma once

#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/common/localization/localization.h"

namespace Orvalis::RealName {

/// A player's text: the term under `key` in the current language, or the built-in Chinese one.
inline std::string Term(std::string_view key, std::string_view defaultText) {
  return Localize::Localization::Instance().GetNetLocalization(key, defaultText);
}

/// The outcome of what the player started, with the text to show.
struct ORVALIS_API RealNameResult {
  bool Success = false;
  std::string Message;

  bool operator==(const RealNameResult&) const = default;
};

}  // namespace Orvalis::RealName
