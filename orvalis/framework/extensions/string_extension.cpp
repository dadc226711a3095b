/*
 * Text tests that rest on Unicode rules: trimming white space and counting length in UTF-16 units.
 */
#include "orvalis/framework/extensions/string_extension.h"

#include "orvalis/base/text/unicode.h"
#include "orvalis/platform/scene/handle.h"

namespace brinnet {

bool StringExtension::IsTrimNotNullAndEmpty(const char* text) {
  // Must come first, since building a `std::string_view` from a null pointer is undefined.
  if (!text) throw Orvalis::NullReferenceError("The text is null.");
  return IsTrimNotNullAndEmpty(std::string_view(text));
}

bool StringExtension::IsTrimNotNullAndEmpty(std::string_view text) { return !Orvalis::text::Trim(text).empty(); }

bool StringExtension::NameLimit(std::string_view text, float limit) {
  // A limit of 2.5 accepts 2 units and refuses 3.
  return static_cast<float>(Orvalis::text::Utf16Length(text)) <= limit;
}

}  // namespace brinnet
