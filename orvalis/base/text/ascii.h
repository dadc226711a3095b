#pragma once

#include <string>
#include <string_view>

#include "orvalis/base/api.h"

// Character classes and letter case for ASCII. They ignore the locale and leave every other character alone.
namespace Orvalis::text {

constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
ORVALIS_API std::string ToLower(std::string_view text);
ORVALIS_API std::string ToUpper(std::string_view text);

ORVALIS_API bool EqualsIgnoreCase(std::string_view a, std::string_view b);
ORVALIS_API bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
ORVALIS_API bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);

/// Trims for protocols and numbers. For what people type, see `Trim`.
ORVALIS_API std::string_view TrimAscii(std::string_view text);

}  // namespace Orvalis::text
