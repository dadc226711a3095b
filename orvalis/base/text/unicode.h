#pragma once

#include <string>
#include <string_view>

#include "orvalis/base/api.h"

// Text is UTF-8. Everything here takes ill-formed text too, and reads each ill-formed run as one U+FFFD.
namespace Orvalis::text {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

/// Removes the first character from `text`, which must not be empty, and returns it.
ORVALIS_API char32_t TakeCodePoint(std::string_view& text);

/// Appends U+FFFD for a surrogate or a number beyond Unicode.
ORVALIS_API void AppendUtf8(std::string& text, char32_t codePoint);

ORVALIS_API std::u32string ToCodePoints(std::string_view text);
ORVALIS_API std::string FromCodePoints(std::u32string_view codePoints);

ORVALIS_API bool IsValidUtf8(std::string_view text);
ORVALIS_API std::string RepairUtf8(std::string_view text);

/// The text after its byte-order mark, if it has one.
ORVALIS_API std::string_view StripBom(std::string_view text);

ORVALIS_API std::u16string ToUtf16(std::string_view text);
/// A lone surrogate becomes U+FFFD.
ORVALIS_API std::string FromUtf16(std::u16string_view units);

/// The length in UTF-16 units, in which limits and indexes are defined: an emoji counts as two.
ORVALIS_API std::size_t Utf16Length(std::string_view text);

/// The characters that lie wholly within `count` UTF-16 units from `start`. The range may reach past the end.
ORVALIS_API std::string_view Utf16Substring(std::string_view text, std::size_t start,
                                            std::size_t count = std::string_view::npos);

/// Unicode's White_Space, which includes the no-break and the ideographic space.
ORVALIS_API bool IsWhiteSpace(char32_t codePoint);

/// Empty, or nothing but white space.
ORVALIS_API bool IsBlank(std::string_view text);

/// Views of the text without its Unicode white space at both ends or at one.
ORVALIS_API std::string_view Trim(std::string_view text);
ORVALIS_API std::string_view TrimStart(std::string_view text);
ORVALIS_API std::string_view TrimEnd(std::string_view text);

}  // namespace Orvalis::text
