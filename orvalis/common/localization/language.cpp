#include "orvalis/common/localization/language.h"

#include <array>

#include "orvalis/base/error.h"

namespace Orvalis::Localize {

ClientLanguage ReadClientLanguage(std::string_view text) {
  return ParseEnum<ClientLanguage>(text, /*ignoreCase=*/true).value_or(ClientLanguage::English);
}

std::string_view CultureOf(ClientLanguage language) {
  static constexpr std::array kCultures = {"en-US", "zh-CN", "zh-TW", "ja-JP", "ru-RU", "ko-KR", "es-ES", "pt-PT",
                                           "fr-FR", "de-DE", "id-ID", "pl-PL", "fa-IR", "ar-EG", "vi-VN", "th-TH"};
  static_assert(kCultures.size() == EnumEntries<ClientLanguage>().size());

  if (!IsDefined(language)) throw ArgumentError("Unsupported client language.");
  return kCultures[static_cast<std::size_t>(language)];
}

}  // namespace Orvalis::Localize
