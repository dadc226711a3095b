#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"

namespace Orvalis {

/// A 128-bit identifier; all zero by default.
class ORVALIS_API Guid {
 public:
  constexpr Guid() = default;

  /// A version 4 GUID from the randomness of the current `Runtime`.
  static Guid New();

  /// Reads 32 hexadecimal digits of either case: bare, hyphenated, or hyphenated inside braces or parentheses.
  static std::optional<Guid> TryParse(std::string_view text);
  /// The same, but throws `FormatError`.
  static Guid Parse(std::string_view text);

  constexpr bool IsEmpty() const { return *this == Guid(); }

  /// In the order of the text.
  ByteView View() const { return bytes_; }

  /// "0f8fad5b-d9cb-469f-a165-70867728950e"
  std::string ToString() const;
  /// "0f8fad5bd9cb469fa16570867728950e"
  std::string ToCompactString() const;

  constexpr auto operator<=>(const Guid&) const = default;

 private:
  std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace Orvalis

template <>
struct std::hash<Orvalis::Guid> {
  std::size_t operator()(const Orvalis::Guid& guid) const noexcept {
    return std::hash<std::string_view>()(Orvalis::AsText(guid.View()));
  }
};
