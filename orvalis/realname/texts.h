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

/// Whether a player of `language`, as the term store names it, reads the module's Chinese texts where the terms have
/// none in that language: for any Chinese, and while no language is chosen. Every other reads the English ones.
ORVALIS_API bool ReadsChinese(std::string_view language);

/// For a key whose callers mean different texts, which the term file therefore leaves empty: the term in the current
/// language, else the caller's own text, `chinese` for a player who reads Chinese and `english` for any other.
ORVALIS_API std::string Term(std::string_view key, std::string_view chinese, std::string_view english);

/// The outcome of what the player started, with the text to show.
struct ORVALIS_API RealNameResult {
  bool Success = false;
  std::string Message;

  bool operator==(const RealNameResult&) const = default;
};

}  // namespace Orvalis::RealName
