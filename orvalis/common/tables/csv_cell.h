#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvalis/base/text/enum.h"
#include "orvalis/base/text/number.h"
#include "orvalis/base/text/strings.h"

namespace Orvalis::Utils::CsvUtil {
namespace detail {

template <class T>
concept List = std::same_as<T, std::vector<typename T::value_type>>;

template <class T>
std::optional<T> ReadScalar(std::string_view cell) {
  if constexpr (std::same_as<T, std::string>) {
    return std::string(cell);
  } else if constexpr (std::same_as<T, bool>) {
    return text::ParseBool(cell);
  } else if constexpr (NamedEnum<T>) {
    return ParseEnum<T>(cell);
  } else {
    return text::ParseNumber<T>(cell);
  }
}

template <List T>
std::optional<T> ReadList(std::string_view cell) {
  T items;
  for (const std::string& piece : text::Split(cell, ',')) {
    auto item = ReadScalar<typename T::value_type>(piece);
    if (!item) return std::nullopt;
    items.push_back(std::move(*item));
  }
  return items;
}

template <std::signed_integral T>
std::optional<T> ReadRounded(std::string_view cell) {
  // Unlike the highest value, the lowest is a power of two, which a float holds exactly.
  constexpr float kLowest = std::numeric_limits<T>::lowest();
  const std::optional<float> number = text::ParseNumber<float>(cell);
  if (!number) return std::nullopt;
  const float rounded = std::nearbyint(*number);
  return rounded >= kLowest && rounded < -kLowest ? std::optional(static_cast<T>(rounded)) : std::nullopt;
}

}  // namespace detail

/// None if the cell is no `T`. A list is split at its commas. A signed integer of 16 bits or more may be written with a
/// full stop; it then has the precision of a `float`, and halves round to even.
template <class T>
std::optional<T> ReadCell(std::string_view cell) {
  if constexpr (detail::List<T>) {
    return detail::ReadList<T>(cell);
  } else if constexpr (std::signed_integral<T> && sizeof(T) > 1) {
    return text::Contains(cell, ".") ? detail::ReadRounded<T>(cell) : detail::ReadScalar<T>(cell);
  } else {
    return detail::ReadScalar<T>(cell);
  }
}

}  // namespace Orvalis::Utils::CsvUtil
