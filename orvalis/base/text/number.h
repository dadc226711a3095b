#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"

// Numbers and booleans as text, the same in every locale.
namespace Orvalis::text {

/// Reads a decimal integer, `float` or `double`, with an optional sign and surrounding white space. Gives nothing for
/// any other text or a number that `T` cannot hold. Floating types also take an exponent, "NaN" and "Infinity".
template <class T>
  requires std::integral<T> || std::floating_point<T>
ORVALIS_API std::optional<T> ParseNumber(std::string_view text);

/// The shortest text that reads back as the same number: "12.5", "50", "1E-05", "1E+15", "NaN", "-Infinity".
ORVALIS_API std::string FormatNumber(double value);
ORVALIS_API std::string FormatNumber(float value);

/// With exactly `decimals` digits after the point; halves round away from zero.
ORVALIS_API std::string FormatFixed(double value, int decimals);

/// Reads "true" or "false" in any case, with surrounding white space.
ORVALIS_API std::optional<bool> ParseBool(std::string_view text);

constexpr const char* FormatBool(bool value) { return value ? "True" : "False"; }

}  // namespace Orvalis::text
