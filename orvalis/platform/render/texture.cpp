#include "orvalis/platform/render/texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"
#include "orvalis/base/io/png.h"

namespace Orvalis::render {
namespace {

constexpr std::size_t kChannels = 3;

struct Active {
  std::shared_ptr<Texture> Target;
};

int CheckedSide(int side) {
  if (side < 1 || side > Texture::kLongestSide) throw ArgumentOutOfRangeError("A texture cannot have that size.");
  return side;
}

std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255));
}

}  // namespace

Texture::Texture(int width, int height)
    : width_(CheckedSide(width)), height_(CheckedSide(height)), rgb_(kChannels * width * height) {}

std::size_t Texture::Offset(int x, int y) const { return kChannels * ((height_ - 1 - y) * width_ + x); }

ScreenArea Texture::Clip(ScreenArea area) const {
  const auto within = [](std::int64_t edge, int side) {
    return static_cast<int>(std::clamp<std::int64_t>(edge, 0, side));
  };
  const int left = within(area.X, width_);
  const int bottom = within(area.Y, height_);
  return {left, bottom, within(std::int64_t{area.X} + area.Width, width_) - left,
          within(std::int64_t{area.Y} + area.Height, height_) - bottom};
}

ui::Color Texture::At(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) throw ArgumentOutOfRangeError("The texture has no such pixel.");
  const std::uint8_t* pixel = &rgb_[Offset(x, y)];
  return ui::Color::FromRgb(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
}

void Texture::Fill(ScreenArea area, ui::Color color) {
  const std::array pixel = {ToByte(color.R), ToByte(color.G), ToByte(color.B)};
  area = Clip(area);
  for (int y = area.Y; y < area.Y + area.Height; ++y) {
    for (int x = area.X; x < area.X + area.Width; ++x) std::ranges::copy(pixel, &rgb_[Offset(x, y)]);
  }
}

void Texture::ReadPixels(ScreenArea area) {
  const auto source = ActiveTarget();
  if (!source) return;
  const ScreenArea from = source->Clip({area.X, area.Y, std::min(area.Width, width_), std::min(area.Height, height_)});
  if (from.Width <= 0) return;
  for (int y = from.Y; y < from.Y + from.Height; ++y) {
    std::memmove(&rgb_[Offset(from.X - area.X, y - area.Y)], &source->rgb_[source->Offset(from.X, y)],
                 kChannels * from.Width);
  }
}

Bytes Texture::EncodePng() const { return io::EncodePng(width_, height_, rgb_); }

std::shared_ptr<Texture> ActiveTarget() { return Runtime::Current().Slot<Active>().Target; }

void SetActiveTarget(std::shared_ptr<Texture> target) { Runtime::Current().Slot<Active>().Target = std::move(target); }

}  // namespace Orvalis::render
