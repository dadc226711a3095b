#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "orvalis/base/api.h"
#include "orvalis/base/json/codec.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/base/text/guid.h"
#include "orvalis/base/time/date_time.h"

namespace Orvalis::json {
namespace detail {

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

struct ORVALIS_API IntegerRange {
  std::int64_t Min;
  std::uint64_t Max;
};

template <Integer T>
inline constexpr IntegerRange kRange{std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};

/// Both give the number modulo 2^64, which a cast to the type of the range turns back.
ORVALIS_API std::optional<std::uint64_t> ParseInteger(std::string_view digits, IntegerRange range);
ORVALIS_API std::uint64_t ReadInteger(const Value& value, IntegerRange range, Reader& reader);

/// A name in any case, or a number.
template <class E>
std::optional<E> ParseEnumText(std::string_view text) {
  if (const auto number = ParseInteger(text, kRange<std::underlying_type_t<E>>)) return static_cast<E>(*number);
  if constexpr (NamedEnum<E>) return ParseEnum<E>(text, true);
  return std::nullopt;
}

/// The name, or the number when there is none.
template <class E>
Value NameOrNumber(E value) {
  if constexpr (NamedEnum<E>) {
    if (IsDefined(value)) return EnumName(value);
  }
  return static_cast<std::underlying_type_t<E>>(value);
}

}  // namespace detail

template <>
struct ORVALIS_API Codec<bool> {
  static void Read(const Value& value, bool& target, Reader& reader);
  static Value Write(bool source, Writer&) { return source; }
};

/// Read from a whole number or a string of its digits, and checked against the range of the type.
template <detail::Integer T>
struct ORVALIS_API Codec<T> {
  static void Read(const Value& value, T& target, Reader& reader) {
    target = static_cast<T>(detail::ReadInteger(value, detail::kRange<T>, reader));
  }
  static Value Write(T source, Writer&) { return source; }
};

/// Read from a number or a string of one. NaN and the infinities are refused both ways.
template <>
struct ORVALIS_API Codec<double> {
  static void Read(const Value& value, double& target, Reader& reader);
  static Value Write(double source, Writer& writer);
};

template <>
struct ORVALIS_API Codec<float> {
  static void Read(const Value& value, float& target, Reader& reader);
  static Value Write(float source, Writer& writer);
};

/// Any scalar reads as its `Value::Text`.
template <>
struct ORVALIS_API Codec<std::string> {
  static void Read(const Value& value, std::string& target, Reader& reader);
  static Value Write(const std::string& source, Writer&) { return source; }
};

/// Read from a number, named or not, or from a name in any case. Written as a number unless the member is `ByName`.
template <class E>
  requires std::is_enum_v<E>
struct ORVALIS_API Codec<E> {
  using Number = std::underlying_type_t<E>;

  static void Read(const Value& value, E& target, Reader& reader) {
    if (!value.IsString()) {
      target = static_cast<E>(detail::ReadInteger(value, detail::kRange<Number>, reader));
    } else if (const auto parsed = detail::ParseEnumText<E>(value.AsString())) {
      target = *parsed;
    } else {
      reader.Fail("the text names no value of the enumeration");
    }
  }
  static Value Write(E source, Writer& writer) {
    return writer.EnumsByName() ? detail::NameOrNumber(source) : Value(static_cast<Number>(source));
  }
};

/// The hyphenated form, written in lower case.
template <>
struct ORVALIS_API Codec<Guid> {
  static void Read(const Value& value, Guid& target, Reader& reader);
  static Value Write(const Guid& source, Writer& writer);
};

/// ISO 8601.
template <>
struct ORVALIS_API Codec<DateTime> {
  static void Read(const Value& value, DateTime& target, Reader& reader);
  static Value Write(const DateTime& source, Writer& writer);
};

/// ISO 8601.
template <>
struct ORVALIS_API Codec<DateTimeOffset> {
  static void Read(const Value& value, DateTimeOffset& target, Reader& reader);
  static Value Write(const DateTimeOffset& source, Writer& writer);
};

}  // namespace Orvalis::json
