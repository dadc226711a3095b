#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/text/unicode.h"

namespace Orvalis::crypto {
namespace detail {

inline constexpr auto kStringHashTable = [] {
  constexpr std::uint32_t kPolynomial = 0x04C11DB7;
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t index = 0; index < table.size(); ++index) {
    std::uint32_t entry = index << 24;
    for (int bit = 0; bit < 8; ++bit) entry = (entry << 1) ^ (entry >> 31 ? kPolynomial : 0);
    table[index] = entry;
  }
  return table;
}();

// A most-significant-bit-first CRC table with a right-shifting update is no published CRC-32. Stored ids depend on it.
constexpr std::uint32_t HashUnits(const auto& units) {
  std::uint32_t hash = 0;
  for (const auto unit : units) hash = kStringHashTable[(hash ^ unit) & 0xFF] ^ (hash >> 8);
  return hash;
}

}  // namespace detail

/// The 32-bit hash that names stored records. It is not cryptographic, and reads only the low byte of each unit.
constexpr std::uint32_t HashString(std::u16string_view units) { return detail::HashUnits(units); }

/// The same over the UTF-16 units of UTF-8 text. A constant expression for ASCII; write other constants as u"...".
constexpr std::uint32_t HashString(std::string_view utf8) {
  const bool ascii = std::ranges::all_of(utf8, [](unsigned char c) { return c < 0x80; });
  return ascii ? detail::HashUnits(utf8) : HashString(text::ToUtf16(utf8));
}

/// The hash under the name that the modules offer.
struct ORVALIS_API StringHash {
  static constexpr std::uint32_t Hash(std::string_view str) { return HashString(str); }
  /// The same with each byte as a unit.
  static constexpr std::uint32_t Hash(ByteView bytes) { return detail::HashUnits(bytes); }
};

}  // namespace Orvalis::crypto
