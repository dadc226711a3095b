#pragma once

#include <string_view>

namespace Orvalis::test {

/// Whether the text has a character of the Simplified script that Traditional texts write otherwise, of those that
/// the real-name texts use: a Traditional text that holds one was left unconverted.
inline bool HoldsSimplified(std::string_view text) {
  // Each is three bytes of UTF-8.
  constexpr std::string_view kSimplifiedOnly =
      "实证认时规请设为于关进务网络获据钟岁错误额账个们应该还这户费满线连数戏国对将经结统续验级";
  for (std::size_t at = 0; at < kSimplifiedOnly.size(); at += 3) {
    if (text.find(kSimplifiedOnly.substr(at, 3)) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace Orvalis::test
