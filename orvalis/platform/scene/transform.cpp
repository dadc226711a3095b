/*
 * Keeps an object's offset, rotation and scale relative to its parent and works out world values
 * on demand by walking up the parents. No world value is stored in the transform. World setters
 * convert into the parent's space and end in the local setters, which call `Touch` only when the
 * value really changes.
 */
#include "orvalis/platform/scene/transform.h"

#include <glm/gtc/quaternion.hpp>

#include "orvalis/platform/scene/internal/world.h"
#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis {
namespace {

// An axis scaled to 0 gives 0 instead of a division by zero: (6, 4, 5) over (2, 0, 1) is (3, 0,
// 5).
Vector3 Unscaled(Vector3 vector, Vector3 scale) {
  for (int axis = 0; axis < 3; ++axis) vector[axis] = scale[axis] == 0 ? 0 : vector[axis] / scale[axis];
  return vector;
}

}  // namespace

const Transform* Transform::Parent() const {
  const SceneObject* parent = Object().parent_;
  return parent ? parent->transform_ : nullptr;
}

void Transform::Touch() const { Object().world_.Touch(); }

void Transform::SetAnchoredPosition(Vector3 position) {
  if (std::exchange(offset_, position) != position) Touch();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  // The conjugate serves as the inverse elsewhere in this class, which holds only for unit
  // quaternions.
  rotation = glm::normalize(rotation);
  if (std::exchange(rotation_, rotation) != rotation) Touch();
}

void Transform::SetLocalScale(Vector3 scale) {
  if (std::exchange(scale_, scale) != scale) Touch();
}

void Transform::SetPosition(Vector3 position) { SetLocalPosition(Parent() ? Parent()->ToLocal(position) : position); }

Quaternion Transform::Rotation() const { return Parent() ? Parent()->Rotation() * rotation_ : rotation_; }

void Transform::SetRotation(Quaternion rotation) {
  SetLocalRotation(Parent() ? glm::conjugate(Parent()->Rotation()) * rotation : rotation);
}

Vector3 Transform::WorldScale() const { return InheritedScale() * scale_; }

/// How much the ancestors stretch each of this object's axes.
Vector3 Transform::InheritedScale() const {
  const Quaternion back = glm::conjugate(Rotation());
  Vector3 scale{};
  // Sends each unit axis up through the ancestors, turns it back and keeps only its own component,
  // which drops any skew. Under a parent scaled (2, 1, 1), an object turned 90 degrees about z
  // gets (1, 2, 1).
  for (int axis = 0; axis < 3; ++axis) {
    Vector3 direction{};
    direction[axis] = 1;
    direction = rotation_ * direction;
    for (const Transform* above = Parent(); above; above = above->Parent()) {
      direction = above->rotation_ * (above->scale_ * direction);
    }
    scale[axis] = (back * direction)[axis];
  }
  return scale;
}

Vector3 Transform::ToWorld(Vector3 point) const {
  point = LocalPosition() + rotation_ * (scale_ * point);
  return Parent() ? Parent()->ToWorld(point) : point;
}

Vector3 Transform::ToLocal(Vector3 point) const {
  // Undoes `ToWorld` in reverse, outermost ancestor first.
  if (Parent()) point = Parent()->ToLocal(point);
  return Unscaled(glm::conjugate(rotation_) * (point - LocalPosition()), scale_);
}

void Transform::Destroy() { throw InvalidOperationError("A transform cannot be destroyed without its object."); }

void Transform::SetAnchor(const Anchor* anchor) {
  // Null clears the anchor; replacing one means clearing it first.
  if (anchor && anchor_) throw InvalidOperationError("\"" + Object().Name() + "\" is anchored already.");
  anchor_ = anchor;
}

void Transform::SetPose(const WorldPose& pose) {
  SetPosition(pose.Position);
  SetRotation(pose.Rotation);
  // Must follow `SetRotation`, because `InheritedScale` depends on this object's rotation.
  SetLocalScale(Unscaled(pose.Scale, InheritedScale()));
}

void Transform::CopyLocalPose(const Transform& other) {
  // Copies the offset, not the anchor, and does not call `Touch`.
  offset_ = other.offset_;
  rotation_ = other.rotation_;
  scale_ = other.scale_;
}

}  // namespace Orvalis
