#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "orvalis/platform/ui/host/color.h"

namespace Orvalis::desktop {

/// An opaque image in memory.
struct Picture {
  int Width = 0;
  int Height = 0;
  /// Row after row from the top, each pixel as 0xFFRRGGBB.
  std::vector<std::uint32_t> Pixels;

  /// Throws `ArgumentOutOfRangeError` outside the picture.
  ui::Color At(int x, int y) const;

  /// Creates missing folders. Throws `io::IoError`, and `InvalidOperationError` for a picture without pixels.
  void SavePng(const std::filesystem::path& path) const;

  bool operator==(const Picture&) const = default;
};

}  // namespace Orvalis::desktop
