#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"

namespace Orvalis::ui {

/// sRGB with straight alpha, each channel from 0 to 1.
struct ORVALIS_API Color {
  float R = 0, G = 0, B = 0, A = 1;

  /// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a common name such as "red".
  static std::optional<Color> Parse(std::string_view text);

  static constexpr Color FromRgb(std::uint32_t rgb) {
    const auto channel = [rgb](int shift) { return static_cast<float>(rgb >> shift & 0xFF) / 255; };
    return {channel(16), channel(8), channel(0)};
  }

  /// "RRGGBB" and "RRGGBBAA", in upper case.
  std::string ToHexRgb() const;
  std::string ToHexRgba() const;

  constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }

  /// Tints one colour by the other.
  friend constexpr Color operator*(Color a, Color b) { return {a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A}; }
  bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kClear{0, 0, 0, 0};

}  // namespace Orvalis::ui
