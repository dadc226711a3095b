#pragma once

#include <cstdint>

namespace Orvalis::RPC {

/// As a time-out in milliseconds, like every other number that is not positive.
inline constexpr std::int32_t kNoTimeout = -1;

}  // namespace Orvalis::RPC
