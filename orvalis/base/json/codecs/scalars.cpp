/*
 * Converts JSON values to and from booleans, numbers, strings, GUIDs and dates. Integers of every
 * width share one path: `ReadInteger` has `ToInteger` sort the value by kind and check it against
 * a range, then returns 64 bits for the caller to cast. Readers check before they assign, so a
 * refused value leaves the target as it was.
 */
#include "orvalis/base/json/codecs/scalars.h"

#include <fmt/core.h>

#include <cmath>
#include <utility>

#include "orvalis/base/text/number.h"

namespace Orvalis::json {
namespace {

// The `std::cmp_` functions compare by true value, where a plain `<` could turn -1 into a huge
// unsigned number. The cast wraps negatives: -1 becomes 2^64 - 1, which a cast to `std::int8_t`
// turns back into -1.
std::optional<std::uint64_t> InRange(std::integral auto number, detail::IntegerRange range) {
  if (std::cmp_less(number, range.Min) || std::cmp_greater(number, range.Max)) return std::nullopt;
  return static_cast<std::uint64_t>(number);
}

/// Takes 5.0 and 1e3, but nothing so large that rounding may already have changed it.
std::optional<std::uint64_t> WholeInRange(double number, detail::IntegerRange range) {
  // From 2^53 on, a double can stand for several whole numbers: 2^53 + 1 rounds to 2^53, so 2^53
  // itself is refused. NaN differs from itself and an infinity exceeds the limit, so neither
  // reaches the integer cast.
  constexpr double kFirstInexact = 0x1p53;
  if (std::trunc(number) != number || std::abs(number) >= kFirstInexact) return std::nullopt;
  return InRange(static_cast<std::int64_t>(number), range);
}

// An empty result means an acceptable kind with unusable content, such as 2.5 or 300 for a byte. A
// wrong kind, such as an array, fails here instead.
std::optional<std::uint64_t> ToInteger(const Value& value, detail::IntegerRange range, Reader& reader) {
  if (const auto* number = value.If<std::int64_t>()) return InRange(*number, range);
  if (const auto* digits = value.If<std::string>()) return detail::ParseInteger(*digits, range);
  if (const auto* number = value.If<std::uint64_t>()) return InRange(*number, range);
  if (const auto* number = value.If<double>()) return WholeInRange(*number, range);
  reader.FailExpecting("an integer", value);
}

template <std::floating_point T>
T ReadFloating(const Value& value, Reader& reader) {
  if (!value.IsNumber() && !value.IsString()) reader.FailExpecting("a number", value);
  // Text is parsed directly as `T`, while a number comes by way of double. For a float, 1e300 thus
  // turns into an infinity, which the next check refuses.
  const std::optional<T> number =
      value.IsString() ? text::ParseNumber<T>(value.AsString()) : static_cast<T>(value.AsDouble());
  if (!number || !std::isfinite(*number)) reader.Fail("expected a number that the member can hold");
  return *number;
}

Value WriteFloating(std::floating_point auto number, Writer& writer) {
  if (!std::isfinite(number)) writer.Fail("JSON has no form for NaN or an infinity");
  return number;
}

template <class T>
T Expect(std::optional<T> parsed, std::string_view what, Reader& reader) {
  if (!parsed) reader.Fail(fmt::format("the text is not {}", what));
  return *parsed;
}

}  // namespace

std::optional<std::uint64_t> detail::ParseInteger(std::string_view digits, IntegerRange range) {
  if (const auto number = text::ParseNumber<std::int64_t>(digits)) return InRange(*number, range);
  // Reached by digits above the largest `std::int64_t`, such as 18446744073709551615.
  if (const auto number = text::ParseNumber<std::uint64_t>(digits)) return InRange(*number, range);
  return std::nullopt;
}

std::uint64_t detail::ReadInteger(const Value& value, IntegerRange range, Reader& reader) {
  const auto number = ToInteger(value, range, reader);
  // For a `std::uint8_t` the message reads "expected an integer from 0 to 255".
  if (!number) reader.Fail(fmt::format("expected an integer from {} to {}", range.Min, range.Max));
  return *number;
}

void Codec<bool>::Read(const Value& value, bool& target, Reader& reader) {
  if (!value.IsBool()) reader.FailExpecting("a boolean", value);
  target = value.AsBool();
}

void Codec<double>::Read(const Value& value, double& target, Reader& reader) {
  target = ReadFloating<double>(value, reader);
}

Value Codec<double>::Write(double source, Writer& writer) { return WriteFloating(source, writer); }

void Codec<float>::Read(const Value& value, float& target, Reader& reader) {
  target = ReadFloating<float>(value, reader);
}

Value Codec<float>::Write(float source, Writer& writer) { return WriteFloating(source, writer); }

void Codec<std::string>::Read(const Value& value, std::string& target, Reader& reader) {
  // Null passes this check along with the other scalars.
  if (value.IsArray() || value.IsObject()) reader.FailExpecting("a string", value);
  target = value.Text();
}

void Codec<Guid>::Read(const Value& value, Guid& target, Reader& reader) {
  target = Expect(Guid::TryParse(reader.ExpectString(value)), "a GUID", reader);
}

Value Codec<Guid>::Write(const Guid& source, Writer&) { return source.ToString(); }

void Codec<DateTime>::Read(const Value& value, DateTime& target, Reader& reader) {
  target = Expect(DateTime::TryParseIso(reader.ExpectString(value)), "an ISO 8601 date", reader);
}

Value Codec<DateTime>::Write(const DateTime& source, Writer&) { return source.ToIsoString(); }

void Codec<DateTimeOffset>::Read(const Value& value, DateTimeOffset& target, Reader& reader) {
  target = Expect(DateTimeOffset::TryParseIso(reader.ExpectString(value)), "an ISO 8601 date", reader);
}

Value Codec<DateTimeOffset>::Write(const DateTimeOffset& source, Writer&) { return source.ToIsoString(); }

}  // namespace Orvalis::json
