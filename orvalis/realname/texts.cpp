/*
 * Picks a caller's Chinese or English fallback by the current language, then leaves the lookup of
 * the key to the two-argument Term.
 */
#include "orvalis/realname/texts.h"

#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/platform/localization/terms.h"

namespace Orvalis::RealName {

bool ReadsChinese(std::string_view language) {
  return text::IsBlank(language) || text::StartsWithIgnoreCase(language, "Chinese");
}

std::string Term(std::string_view key, std::string_view chinese, std::string_view english) {
  return Term(key, ReadsChinese(terms::CurrentLanguage()) ? chinese : english);
}

}  // namespace Orvalis::RealName
