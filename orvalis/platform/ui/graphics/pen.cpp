/*
 * Appends commands to a draw list, turning a node's space with y up into pixels with y down. Boxes
 * and clips use the flipped toScreen_ directly, while sprites and texts, whose own y runs down, go
 * through Hanging. Each BeginClip needs its EndClip.
 */
#include "orvalis/platform/ui/graphics/pen.h"

#include <algorithm>

namespace Orvalis::ui {

// On a screen 600 high, an origin at y 100 lands on pixel row 500.
Pen::Pen(DrawList& list, const Affine& plane, float alpha)
    : list_(list),
      toScreen_{{plane.XAxis.x, -plane.XAxis.y},
                {plane.YAxis.x, -plane.YAxis.y},
                {plane.Origin.x, list.ScreenSize.y - plane.Origin.y}},
      alpha_(alpha) {}

Affine Pen::Hanging(Point topLeft, Point scale) const {
  // The negative y scale undoes the flip in toScreen_, so the content is not upside down.
  return {toScreen_.XAxis * scale.x, toScreen_.YAxis * -scale.y, toScreen_(topLeft)};
}

void Pen::Box(const Rect& bounds, float cornerRadius, Color fill, Color border, float borderWidth) {
  const float most = std::min(bounds.Width, bounds.Height) / 2;
  // A box is skipped when it has no area or neither fill nor border would show.
  if (!(most > 0) || (fill.A <= 0 && (border.A <= 0 || borderWidth <= 0))) return;
  list_.Commands.emplace_back(DrawBox{toScreen_, bounds, std::clamp(cornerRadius, 0.f, most), Faded(fill),
                                      Faded(border), std::clamp(borderWidth, 0.f, most)});
}

void Pen::Picture(std::shared_ptr<const Sprite> sprite, const Rect& bounds, Color tint) {
  if (!(std::min({bounds.Width, bounds.Height, sprite->Size.x, sprite->Size.y, tint.A}) > 0)) return;
  const Affine toScreen = Hanging({bounds.X, bounds.Max().y}, bounds.Size() / sprite->Size);
  list_.Commands.emplace_back(DrawSprite{toScreen, std::move(sprite), Faded(tint)});
}

void Pen::Write(std::shared_ptr<const ShapedText> text, Point topLeft, float alpha) {
  if (alpha > 0) list_.Commands.emplace_back(DrawText{Hanging(topLeft, {1, 1}), std::move(text), alpha * alpha_});
}

void Pen::BeginClip(const Rect& bounds) { list_.Commands.emplace_back(PushClip{toScreen_, bounds}); }
void Pen::EndClip() { list_.Commands.emplace_back(PopClip{}); }

}  // namespace Orvalis::ui
