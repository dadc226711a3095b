/*
 * Derives a node's area from its parent's area, its anchors, its pivot and its extra size, and
 * maps that area to and from the screen. The size is computed on demand, so a stretched node
 * follows its parent. The setters work backwards from the wanted result to the stored extra size
 * and anchored position.
 */
#include "orvalis/platform/ui/layout/rectangle.h"

#include <glm/common.hpp>

#include <cmath>

namespace Orvalis::ui {
namespace {

Rect ParentBounds(const SceneObject& node) {
  const auto parent = node.Parent();
  return parent ? BoundsOf(*parent) : Rect{};
}

}  // namespace

void Rectangle::SetAnchoredPosition(Vector2 position) {
  Transform& transform = GetTransform();
  transform.SetAnchoredPosition({position, transform.AnchoredPosition().z});
}

void Rectangle::SetLowerLeftOffset(Vector2 offset) {
  // With pivot 0.5, extra size 100 and position 0, the corner is at -50. Moving it to -70 makes
  // the size 120 and the position -70 + 60 = -10, so the far edge stays at 50. The position must
  // come second, as it uses the new size.
  SetExtraSize(extraSize_ - (offset - LowerLeftOffset()));
  SetAnchoredPosition(offset + extraSize_ * pivot_);
}

Vector2 Rectangle::AnchorSpan() const {
  return anchorMin_ == anchorMax_ ? Vector2(0) : (anchorMax_ - anchorMin_) * ParentBounds(Object()).Size();
}

Vector2 Rectangle::AnchorPoint() const {
  const Rect parent = ParentBounds(Object());
  // The pivot picks the point between the anchors, separately on each axis.
  return parent.Min() + parent.Size() * glm::mix(anchorMin_, anchorMax_, pivot_);
}

Vector2 Rectangle::Size() const { return glm::max(AnchorSpan() + extraSize_, 0.f); }

// Stores only the difference from the span: in a parent 400 wide with anchors at 0 and 1, a length
// of 300 is kept as -100.
void Rectangle::SetLength(int axis, float length) { Change(extraSize_[axis], length - AnchorSpan()[axis]); }

Rect Rectangle::Bounds() const {
  const Vector2 size = Size();
  // The node's origin lies at the pivot, so the minimum corner is negative for a pivot inside the
  // area.
  return {-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
}

Rect Rectangle::ScreenBounds() const { return Enclose(PlaneOf(GetTransform()), Bounds()); }

std::optional<Vector2> Rectangle::ScreenToLocal(Vector2 point) const { return Unmap(PlaneOf(GetTransform()), point); }

std::optional<Vector3> Rectangle::ScreenToWorld(Vector2 point) const {
  const auto local = ScreenToLocal(point);
  if (!local) return {};
  return GetTransform().ToWorld({*local, 0});
}

void Rectangle::PlaceFromTopLeft(Vector2 offset) {
  // Read before the anchors change, since bringing them together drops the span from the size.
  const Vector2 size = Size();
  SetAnchorMin({0, 1});
  SetAnchorMax({0, 1});
  SetExtraSize(size);
  // Offsets run down but y runs up: a 100 by 40 node with a centred pivot at offset (10, 20) goes
  // to (60, -40).
  SetAnchoredPosition({offset.x + size.x * pivot_.x, -offset.y - size.y * (1 - pivot_.y)});
}

Rect BoundsOf(const SceneObject& node) {
  const auto rectangle = node.GetComponent<Rectangle>();
  return rectangle ? rectangle->Bounds() : Rect{};
}

Affine PlaneOf(const Transform& transform) {
  // Axes measured over a single unit would lose most of their digits to the origin's.
  constexpr float kReach = 1024;
  const Vector2 origin = transform.Position();
  const auto axis = [&](Vector3 direction) {
    return (Vector2(transform.ToWorld(direction * kReach)) - origin) / kReach;
  };
  return {axis({1, 0, 0}), axis({0, 1, 0}), origin};
}

std::optional<Vector2> Unmap(const Affine& plane, Vector2 point) {
  constexpr float kCollapsed = 1e-6f;
  const float determinant = plane.Determinant();
  // Written as a negated comparison so that a NaN determinant is turned away too.
  if (!(std::abs(determinant) > kCollapsed)) return {};
  const Vector2 way = point - plane.Origin;
  return Vector2(way.x * plane.YAxis.y - way.y * plane.YAxis.x, way.y * plane.XAxis.x - way.x * plane.XAxis.y) /
         determinant;
}

Rect Enclose(const Affine& plane, const Rect& bounds) {
  // Absolute axes give the extent whatever the rotation: a 100 by 40 box turned by 90 degrees
  // yields 40 by 100.
  const Vector2 size = glm::abs(plane.XAxis) * bounds.Width + glm::abs(plane.YAxis) * bounds.Height;
  const Vector2 corner = plane(bounds.Center()) - size / 2.f;
  return {corner.x, corner.y, size.x, size.y};
}

}  // namespace Orvalis::ui
