#pragma once

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/host/draw_list.h"

namespace Orvalis::ui {

/// Adds commands to a draw list for one node: in its own space, with y up, and faded as the node is.
class ORVALIS_API Pen {
 public:
  Pen(DrawList& list, const Affine& plane, float alpha);

  void Box(const Rect& bounds, float cornerRadius, Color fill, Color border = kClear, float borderWidth = 0);
  /// Stretches the sprite over `bounds`.
  void Picture(std::shared_ptr<const Sprite> sprite, const Rect& bounds, Color tint);
  void Write(std::shared_ptr<const ShapedText> text, Point topLeft, float alpha);

  void BeginClip(const Rect& bounds);
  void EndClip();

 private:
  Color Faded(Color color) const { return color.WithAlpha(color.A * alpha_); }
  /// For something whose y runs down from `topLeft`.
  Affine Hanging(Point topLeft, Point scale) const;

  DrawList& list_;
  Affine toScreen_;
  float alpha_;
};

/// Implemented by a component that shows something. It is drawn after the earlier components of its node and before
/// the node's children, and again only after `Invalidate` or a change to the scene.
class ORVALIS_API Drawable {
 public:
  virtual void Draw(Pen& pen) const = 0;

 protected:
  ~Drawable() = default;
};

}  // namespace Orvalis::ui
