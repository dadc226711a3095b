#include "orvalis/base/text/number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "orvalis/base/text/ascii.h"

namespace Orvalis::text {
namespace {

/// The shortest digits of a finite number's magnitude, which is d.ddd times ten to the `Exponent`.
struct Decimal {
  std::string Digits;
  int Exponent = 0;
};

Decimal ShortestDecimal(std::floating_point auto value) {
  char buffer[32];
  char* const end = std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific).ptr;
  char* const mark = std::find(buffer, end, 'e');
  Decimal decimal{{buffer, mark}, *ParseNumber<int>({mark + 1, end})};
  std::erase(decimal.Digits, '.');
  return decimal;
}

/// Pads with zeros, so that the digits start at or before the units and reach `decimals` places after them.
void PadToPlaces(Decimal& number, int decimals) {
  if (number.Exponent < 0) {
    number.Digits.insert(0, -number.Exponent, '0');
    number.Exponent = 0;
  }
  const std::size_t length = number.Exponent + 1 + decimals;
  if (number.Digits.size() < length) number.Digits.resize(length, '0');
}

void AddOneToLastDigit(Decimal& number) {
  for (auto digit = number.Digits.rbegin(); digit != number.Digits.rend(); ++digit) {
    if (++*digit <= '9') return;
    *digit = '0';
  }
  number.Digits.insert(0, "1");
  ++number.Exponent;
}

std::string Positional(Decimal number) {
  PadToPlaces(number, 0);
  const std::size_t units = number.Exponent + 1;
  if (units < number.Digits.size()) number.Digits.insert(units, ".");
  return number.Digits;
}

std::string Scientific(const Decimal& number) {
  const int power = std::abs(number.Exponent);
  return Positional({number.Digits, 0}) + (number.Exponent < 0 ? "E-" : "E+") + (power < 10 ? "0" : "") +
         std::to_string(power);
}

std::string Shortest(std::floating_point auto value) {
  if (std::isnan(value)) return "NaN";
  const std::string sign = value < 0 ? "-" : "";
  if (std::isinf(value)) return sign + "Infinity";
  const Decimal number = ShortestDecimal(value);
  return sign + (number.Exponent > -5 && number.Exponent < 15 ? Positional(number) : Scientific(number));
}

}  // namespace

template <class T>
  requires std::integral<T> || std::floating_point<T>
std::optional<T> ParseNumber(std::string_view text) {
  text = TrimAscii(text);
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  T value{};
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

template std::optional<signed char> ParseNumber(std::string_view);
template std::optional<unsigned char> ParseNumber(std::string_view);
template std::optional<short> ParseNumber(std::string_view);
template std::optional<unsigned short> ParseNumber(std::string_view);
template std::optional<int> ParseNumber(std::string_view);
template std::optional<unsigned> ParseNumber(std::string_view);
template std::optional<long> ParseNumber(std::string_view);
template std::optional<unsigned long> ParseNumber(std::string_view);
template std::optional<long long> ParseNumber(std::string_view);
template std::optional<unsigned long long> ParseNumber(std::string_view);
template std::optional<float> ParseNumber(std::string_view);
template std::optional<double> ParseNumber(std::string_view);

std::string FormatNumber(double value) { return Shortest(value); }
std::string FormatNumber(float value) { return Shortest(value); }

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return FormatNumber(value);
  decimals = std::max(decimals, 0);

  // Rounding the shortest digits makes 2.675 a half, as it is to a reader, although the double lies just below it.
  Decimal number = ShortestDecimal(value);
  PadToPlaces(number, decimals + 1);
  const std::size_t kept = number.Exponent + 1 + decimals;
  const bool roundsUp = number.Digits[kept] >= '5';
  number.Digits.resize(kept);
  if (roundsUp) AddOneToLastDigit(number);

  const bool isZero = number.Digits.find_first_not_of('0') == std::string::npos;
  return (value < 0 && !isZero ? "-" : "") + Positional(number);
}

std::optional<bool> ParseBool(std::string_view text) {
  text = TrimAscii(text);
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

}  // namespace Orvalis::text
