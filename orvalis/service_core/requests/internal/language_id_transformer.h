#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "orvalis/base/text/enum.h"

namespace Libs::Localization {

/// The game languages that requests can name. The account module's enumeration of this name has other numbers.
ORVALIS_ENUM(ClientLanguage, std::int32_t, English, Chinese, ChineseSimplified, ChineseTraditional, Japanese, Russian,
             Korean, Spanish, Portuguese, French, German, Indonesian, Polish, FarsiIran, ArabicEgypt, Vietnamese, Thai);

struct LanguageIdTransformer {
  static constexpr auto ClientLanguageToLanguageId = std::to_array<std::pair<ClientLanguage, std::string_view>>({
      {ClientLanguage::English, "en"},
      {ClientLanguage::Chinese, "zh-Hans"},
      {ClientLanguage::ChineseSimplified, "zh-Hans"},
      {ClientLanguage::ChineseTraditional, "zh-Hant"},
      {ClientLanguage::Japanese, "ja"},
      {ClientLanguage::Russian, "ru"},
      {ClientLanguage::Korean, "ko"},
      {ClientLanguage::Spanish, "es"},
      {ClientLanguage::Portuguese, "pt"},
      {ClientLanguage::French, "fr"},
      {ClientLanguage::German, "de"},
      {ClientLanguage::Indonesian, "id"},
      {ClientLanguage::Polish, "pl"},
      {ClientLanguage::FarsiIran, "fa-IR"},
      {ClientLanguage::ArabicEgypt, "ar-EG"},
      {ClientLanguage::Vietnamese, "vi"},
      {ClientLanguage::Thai, "th"},
  });

  /// None unless `name` is exactly that of a `ClientLanguage`.
  static std::optional<std::string_view> LanguageIdOf(std::string_view name) {
    for (const auto& [language, id] : ClientLanguageToLanguageId) {
      if (Orvalis::EnumName(language) == name) return id;
    }
    return std::nullopt;
  }
};

}  // namespace Libs::Localization
