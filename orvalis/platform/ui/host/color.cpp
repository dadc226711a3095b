/*
 * Reads colours from hex digits or names, and writes them as hex digits.
 */
#include "orvalis/platform/ui/host/color.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "orvalis/base/text/ascii.h"

namespace Orvalis::ui {
namespace {

constexpr std::pair<std::string_view, std::uint32_t> kNames[] = {
    {"aqua", 0x00FFFF},    {"black", 0x000000},  {"blue", 0x0000FF},   {"brown", 0xA52A2A}, {"cyan", 0x00FFFF},
    {"fuchsia", 0xFF00FF}, {"gray", 0x808080},   {"green", 0x008000},  {"grey", 0x808080},  {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},   {"olive", 0x808000}, {"orange", 0xFFA500},
    {"purple", 0x800080},  {"red", 0xFF0000},    {"silver", 0xC0C0C0}, {"teal", 0x008080},  {"white", 0xFFFFFF},
    {"yellow", 0xFFFF00}};

std::optional<Color> ParseHex(std::string_view digits) {
  if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return {};
  const std::size_t width = digits.size() <= 4 ? 1 : 2;
  // Alpha stays 1 when the digits give only three channels.
  float channels[] = {0, 0, 0, 1};
  for (std::size_t i = 0; i * width < digits.size(); ++i) {
    const char* const first = digits.data() + i * width;
    unsigned value = 0;
    // from_chars stops at a bad digit without an error, reading "1G" as 1, so the end must be
    // checked.
    if (std::from_chars(first, first + width, value, 16).ptr != first + width) return {};
    // A single digit is doubled: 8 becomes 0x88, which is 136 of 255, and F becomes 0xFF.
    channels[i] = static_cast<float>(width == 1 ? value * 0x11 : value) / 255;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Clamped to keep two digits, as 1.2 would otherwise give 306, or "132". A channel of 0.5 is
// 127.5, which rounds to 128 and gives "80".
std::string Hex(float channel) { return fmt::format("{:02X}", std::lround(std::clamp(channel, 0.f, 1.f) * 255)); }

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.starts_with('#')) return ParseHex(text.substr(1));
  // Names match in any case, but the whole text must match, so surrounding spaces give nothing.
  for (const auto& [name, rgb] : kNames) {
    if (text::EqualsIgnoreCase(text, name)) return FromRgb(rgb);
  }
  return {};
}

// No leading # is written, and Parse needs one to read the digits back.
std::string Color::ToHexRgb() const { return Hex(R) + Hex(G) + Hex(B); }
std::string Color::ToHexRgba() const { return ToHexRgb() + Hex(A); }

}  // namespace Orvalis::ui
