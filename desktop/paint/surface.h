/*
 * Lends a picture's pixel buffer to Cairo without copying it, so the picture must outlive the
 * surface.
 */
#pragma once

#include <cairo.h>

#include "desktop/owned.h"
#include "desktop/paint/picture.h"

namespace Orvalis::desktop {

/// The picture's own pixels as Cairo sees them.
inline Owned<cairo_surface_t, cairo_surface_destroy> SurfaceOn(const Picture& picture) {
  auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture.Pixels.data()));
  // A row takes four bytes a pixel, with no padding.
  return Owned<cairo_surface_t, cairo_surface_destroy>(
      cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_RGB24, picture.Width, picture.Height, picture.Width * 4));
}

}  // namespace Orvalis::desktop
