/*
 * Reads single pixels of a picture and saves it as a PNG file, which Cairo first encodes into
 * memory.
 */
#include "desktop/paint/picture.h"

#include <fmt/core.h>

#include "desktop/paint/surface.h"
#include "orvalis/base/error.h"
#include "orvalis/base/io/file.h"

namespace Orvalis::desktop {

ui::Color Picture::At(int x, int y) const {
  if (x < 0 || x >= Width || y < 0 || y >= Height) {
    throw ArgumentOutOfRangeError(fmt::format("({}, {}) lies outside a picture of {} x {}.", x, y, Width, Height));
  }
  // Rows follow each other: at a width of 4, (1, 2) is pixel 2 * 4 + 1 = 9.
  return ui::Color::FromRgb(Pixels[y * Width + x]);
}

void Picture::SavePng(const std::filesystem::path& path) const {
  Bytes png;
  const auto append = [](void* target, const unsigned char* data, unsigned size) noexcept {
    auto& bytes = *static_cast<Bytes*>(target);
    bytes.insert(bytes.end(), data, data + size);
    return CAIRO_STATUS_SUCCESS;
  };
  if (const cairo_status_t status = cairo_surface_write_to_png_stream(SurfaceOn(*this).get(), append, &png)) {
    throw InvalidOperationError(fmt::format("Could not encode {}: {}.", path.string(), cairo_status_to_string(status)));
  }
  // Reached only when encoding has succeeded, so a failure there leaves an existing file as it
  // was.
  io::ReplaceFile(path, png);
}

}  // namespace Orvalis::desktop
