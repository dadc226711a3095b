#pragma once

#include <array>
#include <concepts>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/base/text/number.h"
#include "orvalis/base/text/strings.h"

namespace Orvalis::text {

/// A value as `Format` prints it:
/// - booleans as "True" and "False", enumerations by name, floating numbers at their shortest;
/// - optionals and pointers as what they hold, or as nothing; pairs and tuples as "(a, b)";
/// - failures as `Describe` has them, and any other type by its `ToString()`.
///
/// `style` is "0" or "0.00" to round a floating number, or the argument of a `ToString(style)`. Other types ignore it.
template <class T>
ORVALIS_API std::string ToText(const T& value, std::string_view style = {});

namespace detail {

/// Refers to one argument, whatever its type, for the length of a call.
class ORVALIS_API FormatArg {
 public:
  template <class T>
  explicit FormatArg(const T& value)  // NOLINTNEXTLINE(bugprone-multi-level-implicit-pointer-conversion): erased
      : value_(&value), print_([](const void* erased, std::string_view style) {
          return ToText(*static_cast<const T*>(erased), style);
        }) {}

  std::string Print(std::string_view style) const { return print_(value_, style); }

 private:
  const void* value_;
  std::string (*print_)(const void*, std::string_view);
};

ORVALIS_API std::string FillIn(std::string_view pattern, std::span<const FormatArg> args);

/// The number of decimals that a style such as "0.00" asks for.
ORVALIS_API std::optional<int> DecimalsOf(std::string_view style);

}  // namespace detail

/// Replaces each "{0}" or "{0:style}" by that argument's `ToText`, and "{{" and "}}" by one brace. No pattern is an
/// error, so it may come from data: what names no argument stays as it is, and so does a pattern given no arguments.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return detail::FillIn(pattern, std::array<detail::FormatArg, sizeof...(Args)>{detail::FormatArg(args)...});
}

template <class T>
std::string ToText(const T& value, std::string_view style) {
  if constexpr (std::is_null_pointer_v<T> || std::same_as<T, std::nullopt_t>) {
    return {};
  } else if constexpr (std::same_as<T, const char*> || std::same_as<T, char*>) {
    return value ? value : "";
  } else if constexpr (std::convertible_to<const T&, std::string_view> || std::convertible_to<const T&, std::string>) {
    return std::string(value);
  } else if constexpr (std::same_as<T, bool>) {
    return FormatBool(value);
  } else if constexpr (std::same_as<T, char>) {
    return {value};
  } else if constexpr (std::integral<T>) {
    return std::to_string(value);
  } else if constexpr (std::floating_point<T>) {
    const std::optional<int> decimals = detail::DecimalsOf(style);
    return decimals ? FormatFixed(value, *decimals) : FormatNumber(value);
  } else if constexpr (NamedEnum<T>) {
    return EnumName(value);
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (requires { value.ToString(style); }) {
    return style.empty() ? value.ToString() : value.ToString(style);
  } else if constexpr (requires { value.ToString(); }) {
    return std::string(value.ToString());
  } else if constexpr (std::derived_from<T, std::exception> || std::same_as<T, std::exception_ptr>) {
    return Describe(value);
  } else if constexpr (requires { *value; }) {
    return value ? ToText(*value, style) : std::string();
  } else {
    static_assert(requires { std::tuple_size<T>::value; }, "Give the type a ToString() member.");
    return std::apply([](const auto&... items) { return "(" + Join({ToText(items)...}, ", ") + ")"; }, value);
  }
}

}  // namespace Orvalis::text
