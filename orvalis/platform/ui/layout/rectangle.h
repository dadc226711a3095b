#pragma once

#include <optional>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/platform/scene/scene_object.h"
#include "orvalis/platform/scene/transform.h"
#include "orvalis/platform/ui/host/shapes.h"
#include "orvalis/platform/ui/layout/layout.h"

namespace Orvalis::ui {

/// The area of a UI node, tied to that of its parent. In the scene y runs up, and the UI's world space is the screen:
/// pixels from its bottom left corner.
class ORVALIS_API Rectangle final : public Component, public Anchor {
 public:
  /// Two points of the parent's area, from (0, 0) at its bottom left to (1, 1). Where they differ, this one stretches.
  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vector2 anchor) { Change(anchorMin_, anchor); }
  void SetAnchorMax(Vector2 anchor) { Change(anchorMax_, anchor); }

  /// The point of this area, from (0, 0) to (1, 1), at which the node's origin lies.
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot) { Change(pivot_, pivot); }

  /// By how much this area is larger than the span between its anchors: the size itself where they coincide.
  Vector2 ExtraSize() const { return extraSize_; }
  void SetExtraSize(Vector2 size) { Change(extraSize_, size); }

  Vector2 AnchoredPosition() const { return GetTransform().AnchoredPosition(); }
  void SetAnchoredPosition(Vector2 position);

  /// The way from `AnchorMin` to the bottom left corner. Setting it leaves the opposite corner in place.
  Vector2 LowerLeftOffset() const { return AnchoredPosition() - extraSize_ * pivot_; }
  void SetLowerLeftOffset(Vector2 offset);

  /// Never negative.
  Vector2 Size() const;
  /// `axis` is 0 for the width and 1 for the height.
  void SetLength(int axis, float length);
  void SetWidth(float width) { SetLength(0, width); }
  void SetHeight(float height) { SetLength(1, height); }

  /// In the node's own space.
  Rect Bounds() const;
  /// The upright box around this area on the screen.
  Rect ScreenBounds() const;

  /// Nothing while the node is scaled to nothing or seen edge-on.
  std::optional<Vector2> ScreenToLocal(Vector2 point) const;
  /// The point of the node's plane that shows at `point`.
  std::optional<Vector3> ScreenToWorld(Vector2 point) const;

  /// Anchors the node to its parent's top left corner, with its own top left corner that far right and down.
  void PlaceFromTopLeft(Vector2 offset);

  Vector2 AnchorPoint() const override;

 private:
  Vector2 AnchorSpan() const;

  Vector2 anchorMin_{0.5f};
  Vector2 anchorMax_{0.5f};
  Vector2 pivot_{0.5f};
  Vector2 extraSize_{100};

 public:
  static constexpr auto kFields =
      std::tuple{json::Field("anchorMin", &Rectangle::anchorMin_), json::Field("anchorMax", &Rectangle::anchorMax_),
                 json::Field("pivot", &Rectangle::pivot_), json::Field("size", &Rectangle::extraSize_)};
};

/// The bounds of the node's `Rectangle`; a point if it has none.
ORVALIS_API Rect BoundsOf(const SceneObject& node);

/// How the node's plane lies on the screen.
ORVALIS_API Affine PlaneOf(const Transform& transform);

/// The point that `plane` maps to `point`; nothing if the plane has collapsed.
ORVALIS_API std::optional<Vector2> Unmap(const Affine& plane, Vector2 point);

/// The upright box around `bounds` as `plane` maps it.
ORVALIS_API Rect Enclose(const Affine& plane, const Rect& bounds);

}  // namespace Orvalis::ui
