#pragma once

#include "orvalis/base/api.h"
#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/scene/geometry.h"

namespace Orvalis {

/// Implemented by a component that ties its object to a point of the parent, as a UI rectangle does. The transform
/// follows it from the moment it is added, also in an inactive or dormant tree: it stores the anchored position and
/// derives the local one, so the object moves with the point and nothing has to be kept in step. One per object.
class ORVALIS_API Anchor {
 public:
  /// In the parent's space.
  virtual Vector2 AnchorPoint() const = 0;

 protected:
  ~Anchor() = default;
};

/// Where an object is, relative to its parent and in the world. Every object has exactly one.
class ORVALIS_API Transform final : public Component {
 public:
  /// The offset from the object's `Anchor`; without one, the same as the local position.
  Vector3 AnchoredPosition() const { return offset_; }
  void SetAnchoredPosition(Vector3 position);

  Vector3 LocalPosition() const { return offset_ + AnchorPoint(); }
  void SetLocalPosition(Vector3 position) { SetAnchoredPosition(position - AnchorPoint()); }

  Quaternion LocalRotation() const { return rotation_; }
  void SetLocalRotation(Quaternion rotation);
  Vector3 LocalAngles() const { return AnglesOf(rotation_); }
  void SetLocalAngles(Vector3 degrees) { SetLocalRotation(RotationFromAngles(degrees)); }

  Vector3 LocalScale() const { return scale_; }
  void SetLocalScale(Vector3 scale);

  Vector3 Position() const { return ToWorld({0, 0, 0}); }
  void SetPosition(Vector3 position);

  Quaternion Rotation() const;
  void SetRotation(Quaternion rotation);

  /// The scale along the object's own axes. Only an approximation under a parent that skews it.
  Vector3 WorldScale() const;

  /// Takes over the world position, rotation and scale of `other`, as far as this object's parent allows.
  void CopyWorldPose(const Transform& other) { SetPose(other.Pose()); }

  /// Converts a point between this object's space and the world. An axis that is scaled to 0 maps back to 0.
  Vector3 ToWorld(Vector3 point) const;
  Vector3 ToLocal(Vector3 point) const;

  /// Throws `InvalidOperationError`: a transform ends only with its object.
  void Destroy() override;

 private:
  friend class SceneObject;

  struct WorldPose {
    Vector3 Position;
    Quaternion Rotation;
    Vector3 Scale;
  };

  Transform() = default;

  const Transform* Parent() const;
  Vector3 AnchorPoint() const { return anchor_ ? Vector3(anchor_->AnchorPoint(), 0) : Vector3(0); }
  void SetAnchor(const Anchor* anchor);
  Vector3 InheritedScale() const;
  WorldPose Pose() const { return {Position(), Rotation(), WorldScale()}; }
  void SetPose(const WorldPose& pose);
  void CopyLocalPose(const Transform& other);
  void Touch() const;

  const Anchor* anchor_ = nullptr;
  Vector3 offset_{0};
  Quaternion rotation_ = kNoRotation;
  Vector3 scale_{1};
};

}  // namespace Orvalis
