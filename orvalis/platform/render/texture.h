#pragma once

#include <cstddef>
#include <memory>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/ui/host/color.h"

namespace Orvalis::render {

/// A picture in memory with 8 bits each of red, green and blue, which a camera can render into. As on the screen,
/// pixels count from the lower left corner.
class ORVALIS_API Texture {
 public:
  static constexpr int kLongestSide = 16384;

  /// All black. Throws `ArgumentOutOfRangeError` for a side below 1 or above `kLongestSide`.
  Texture(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  /// Throws `ArgumentOutOfRangeError` outside the picture.
  ui::Color At(int x, int y) const;

  /// Ignores the colour's alpha, and the part of `area` that lies outside the picture.
  void Fill(ScreenArea area, ui::Color color);

  /// Copies `area` of the active target to this picture's lower left corner. Pixels for which there is no source stay
  /// as they are: all of them when no target is active.
  void ReadPixels(ScreenArea area);

  Bytes EncodePng() const;

 private:
  ScreenArea Clip(ScreenArea area) const;
  std::size_t Offset(int x, int y) const;

  int width_;
  int height_;
  Bytes rgb_;  // From the top row down.
};

/// What `Texture::ReadPixels` reads from; null for none. Main thread only.
ORVALIS_API std::shared_ptr<Texture> ActiveTarget();
ORVALIS_API void SetActiveTarget(std::shared_ptr<Texture> target);

}  // namespace Orvalis::render
