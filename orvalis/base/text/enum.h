#pragma once

#include <fmt/core.h>

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "orvalis/base/api.h"

/// Defines an `enum class` that knows the names of its values:
///
///     ORVALIS_ENUM(LoginStatus, std::int32_t, UnLogin = 0, LoggedIn = 1, Other);
///
/// A value is implicit or a decimal or hexadecimal literal, possibly negative; with anything else, code that asks for
/// the names does not compile. Of several names for one value, the first is printed.
#define ORVALIS_ENUM(Name, Underlying, ...)                                                  \
  enum class ORVALIS_API Name : Underlying { __VA_ARGS__ };                                  \
  [[maybe_unused]] constexpr std::string_view OrvalisEnumList(Name) { return #__VA_ARGS__; } \
  static_assert(true)

/// The same inside a class.
#define ORVALIS_NESTED_ENUM(Name, Underlying, ...)                                                  \
  enum class Name : Underlying { __VA_ARGS__ };                                                     \
  [[maybe_unused]] friend constexpr std::string_view OrvalisEnumList(Name) { return #__VA_ARGS__; } \
  static_assert(true)

namespace Orvalis {

/// An enumeration defined with `ORVALIS_ENUM` or `ORVALIS_NESTED_ENUM`.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
  { OrvalisEnumList(value) } -> std::same_as<std::string_view>;
};

/// One name of an enumeration, and its number.
struct ORVALIS_API EnumEntry {
  std::string_view Name;
  std::int64_t Value = 0;
};

namespace detail {

/// Walks a stringified list of enumerators at compile time.
class ORVALIS_API EnumListReader {
 public:
  consteval explicit EnumListReader(std::string_view list) : at_(list.data()) {}

  consteval bool AtEnd() const { return *at_ == '\0'; }

  consteval EnumEntry Next() {
    const char* const name = at_;
    while (*at_ != '\0' && *at_ != ' ' && *at_ != '=' && *at_ != ',') ++at_;
    const std::string_view spelled(name, at_);
    value_ = Skip('=') ? Literal() : value_ + 1;
    if (!Skip(',') && !AtEnd()) throw "An enumerator's value must be a plain decimal or hexadecimal literal.";
    return {spelled, value_};
  }

 private:
  consteval bool Skip(char mark) {
    if (*at_ == ' ') ++at_;
    if (*at_ != mark) return false;
    if (*++at_ == ' ') ++at_;
    return true;
  }

  consteval std::int64_t Literal() {
    const bool negative = Skip('-');
    int base = 10;
    // Character, octal and binary literals are left unread here, so that `Next` refuses them.
    if (Digit(*at_) >= base) return 0;
    if (*at_ == '0') {
      if (const char mark = *++at_; mark != 'x' && mark != 'X') return 0;
      ++at_;
      base = 16;
    }
    std::int64_t value = 0;
    for (; *at_ == '\'' || Digit(*at_) < base; ++at_) {
      if (*at_ != '\'') value = value * base + Digit(*at_);
    }
    return negative ? -value : value;
  }

  static consteval int Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const int lower = c | 0x20;
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : 16;
  }

  const char* at_;
  std::int64_t value_ = -1;
};

consteval std::size_t CountEnumEntries(std::string_view list) {
  std::size_t count = 0;
  for (EnumListReader reader(list); !reader.AtEnd(); reader.Next()) ++count;
  return count;
}

template <std::size_t Count>
consteval std::array<EnumEntry, Count> ReadEnumEntries(std::string_view list) {
  std::array<EnumEntry, Count> entries;
  EnumListReader reader(list);
  for (EnumEntry& entry : entries) entry = reader.Next();
  return entries;
}

// A variable template, so that only the files that use an enumeration's names pay for reading its list.
template <class E>
inline constexpr auto kEnumEntries = ReadEnumEntries<CountEnumEntries(OrvalisEnumList(E{}))>(OrvalisEnumList(E{}));

ORVALIS_API const EnumEntry* FindEnumEntry(std::span<const EnumEntry> entries, std::int64_t value);
ORVALIS_API std::string NameEnumValue(std::span<const EnumEntry> entries, std::int64_t value);
ORVALIS_API std::optional<std::int64_t> ParseEnumValue(std::span<const EnumEntry> entries, std::string_view text,
                                                       bool ignoreCase);

}  // namespace detail

/// Every name, in the order of the definition.
template <NamedEnum E>
constexpr std::span<const EnumEntry> EnumEntries() {
  return detail::kEnumEntries<E>;
}

/// Whether the value has a name.
template <NamedEnum E>
bool IsDefined(E value) {
  return detail::FindEnumEntry(EnumEntries<E>(), static_cast<std::int64_t>(value)) != nullptr;
}

/// The value's name, or its decimal number if it has none.
template <NamedEnum E>
std::string EnumName(E value) {
  return detail::NameEnumValue(EnumEntries<E>(), static_cast<std::int64_t>(value));
}

/// Reads a name, or any decimal number that fits the underlying type. Surrounding white space is allowed.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text, bool ignoreCase = false) {
  const std::optional<std::int64_t> number = detail::ParseEnumValue(EnumEntries<E>(), text, ignoreCase);
  if (!number || static_cast<std::underlying_type_t<E>>(*number) != *number) return std::nullopt;
  return static_cast<E>(*number);
}

}  // namespace Orvalis

template <Orvalis::NamedEnum E>
struct fmt::formatter<E> {
  constexpr auto parse(format_parse_context& context) { return context.begin(); }
  auto format(E value, format_context& context) const {
    auto out = context.out();
    for (const char c : Orvalis::EnumName(value)) *out++ = c;
    return out;
  }
};
