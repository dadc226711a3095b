#include "orvalis/platform/native/value.h"

#include <fmt/core.h>

#include <array>

namespace Orvalis::native::detail {

void ThrowWrongKind(Kind expected, Kind found) {
  constexpr std::array kNames = {"null", "a boolean", "an integer", "a text", "an object", "an array"};
  throw Failure(fmt::format("Expected {} but got {}.", kNames[static_cast<std::size_t>(expected)],
                            kNames[static_cast<std::size_t>(found)]));
}

}  // namespace Orvalis::native::detail
