#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"

namespace Orvalis::text {

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

/// Keeps empty pieces, so there is always one more piece than separators. An empty separator splits nothing.
ORVALIS_API std::vector<std::string> Split(std::string_view text, std::string_view separator);
ORVALIS_API std::vector<std::string> Split(std::string_view text, char separator);

/// Joins any range of texts.
template <class Range = std::initializer_list<std::string_view>>
std::string Join(const Range& pieces, std::string_view separator) {
  std::string joined;
  std::string_view before;
  for (const auto& piece : pieces) {
    joined.append(before).append(piece);
    before = separator;
  }
  return joined;
}

/// Replaces every occurrence, from the left, without looking at what it has put in. An empty `from` changes nothing.
ORVALIS_API std::string Replace(std::string_view text, std::string_view from, std::string_view to);

}  // namespace Orvalis::text
