#pragma once

#include <span>
#include <vector>

#include "orvalis/platform/ui/graphics/pen.h"
#include "orvalis/platform/ui/internal/heading.h"
#include "orvalis/platform/ui/layout/canvas.h"
#include "orvalis/platform/ui/widgets/control.h"

namespace Orvalis::ui::internal {

/// Everything that is shown, from back to front. Painting, hit testing and Tab all go by it, so they cannot disagree.
class PaintOrder {
 public:
  PaintOrder() = default;
  /// Takes the outermost canvases, laid out, and brings the meshes of their graphics up to date.
  PaintOrder(std::span<const Handle<Canvas>> canvases, Vector2 screenSize);

  DrawList Draw(Vector2 screenSize) const;
  Handle<SceneObject> HitTest(Vector2 point) const;
  bool IsDrawn(const SceneObject& node) const;
  /// The outermost `Heading` around the graphic drawn last of those that lie within one, and are drawn before the
  /// first graphic of `beneath` if it is drawn.
  Handle<SceneObject> FrontHeading(const SceneObject* beneath = nullptr) const;

  /// Whether keys may go to the control: it is usable, takes the focus, is visible and not wholly covered.
  bool IsReachable(const Control& control) const;
  std::vector<Handle<Control>> ReachableControls() const;

 private:
  class Builder;

  struct Item {
    enum class Kind { Drawable, BeginClip, EndClip };

    Kind What;
    Handle<Component> Source;
    Affine Plane;
    Rect Bounds;
    /// The part of the screen that the clips around it leave.
    Rect Window;
    /// The heading that the graphic lies within, if any.
    Handle<Heading> Within;
    float Alpha = 1;
    bool Hittable = false;
    bool Clipped = false;
    bool Blank = false;

    bool Contains(Vector2 point) const;
  };

  std::vector<Item> items_;
};

}  // namespace Orvalis::ui::internal
