#pragma once

#include <cstdint>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/text/enum.h"

namespace Orvalis::Localize {

/// A client language and a server language of the same number are the same language.
ORVALIS_ENUM(ClientLanguage, std::int32_t, English, Chinese, ChineseTraditional, Japanese, Russian, Korean, Spanish,
             Portuguese, French, German, Indonesian, Polish, FarsiIran, ArabicEgypt, Vietnamese, Thai);
ORVALIS_ENUM(ServerLanguage, std::int32_t, En, Zh, Zh_Hant, Jp, Ru, Kr, Es, Pt_Br, Fr, De, Id, Po, Fa, Ar, Viet, Thai);

/// Reads a name in any case, or a number. Any other text counts as `English`.
ORVALIS_API ClientLanguage ReadClientLanguage(std::string_view text);

/// "zh-CN". Throws `ArgumentError` for a number that is no language.
ORVALIS_API std::string_view CultureOf(ClientLanguage language);

}  // namespace Orvalis::Localize

namespace Orvalis::Services::Accounts::Localize {
using Orvalis::Localize::ClientLanguage;
using Orvalis::Localize::ServerLanguage;
}  // namespace Orvalis::Services::Accounts::Localize
