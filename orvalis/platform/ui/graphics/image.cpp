/*
 * Paints either a sprite or a rounded box; `SpriteBounds` needs a sprite unless stretching, which
 * `Draw` ensures.
 */
#include "orvalis/platform/ui/graphics/image.h"

#include <algorithm>

namespace Orvalis::ui {

Rect Image::SpriteBounds() const {
  const Rect bounds = Bounds();
  if (stretch_) return bounds;
  // The smaller ratio wins: a 100 by 50 sprite in a 200 by 200 rectangle becomes 200 by 100.
  const Vector2 size = sprite_->Size * std::min(bounds.Width / sprite_->Size.x, bounds.Height / sprite_->Size.y);
  const Vector2 corner = bounds.Center() - size / 2.f;
  return {corner.x, corner.y, size.x, size.y};
}

void Image::Draw(Pen& pen) const {
  if (sprite_) {
    pen.Picture(sprite_, SpriteBounds(), GetColor());
  } else {
    pen.Box(Bounds(), radius_, GetColor(), border_, borderWidth_);
  }
}

}  // namespace Orvalis::ui
