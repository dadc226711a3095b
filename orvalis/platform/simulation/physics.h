#pragma once

#include <tuple>

#include "orvalis/base/api.h"
#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/scene/transform.h"

/// Physics, sound and particles. These components hold the state that a game sets and reads; nothing here moves,
/// collides or sounds.
namespace Orvalis::simulation {

/// Makes its object solid while it is enabled.
class ORVALIS_API Collider final : public Component {};

/// The same in the plane. It is no `Collider`: the two kinds never meet.
class ORVALIS_API Collider2D final : public Component {};

/// How physics would move an object.
class ORVALIS_API RigidBody final : public Component {
 public:
  /// A kinematic body is moved by the game alone.
  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic) { kinematic_ = kinematic; }

  Vector3 Velocity() const { return velocity_; }
  void SetVelocity(Vector3 velocity) { SetMotion(velocity_, velocity); }
  Vector3 AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vector3 velocity) { SetMotion(angularVelocity_, velocity); }

  /// The object's rotation in the world.
  Quaternion Rotation() const { return GetTransform().Rotation(); }
  void SetRotation(Quaternion rotation) { GetTransform().SetRotation(rotation); }

  bool IsRotationFrozen() const { return rotationFrozen_; }
  void SetRotationFrozen(bool frozen) { rotationFrozen_ = frozen; }

  /// A body sleeps until it is given a velocity of either kind.
  bool IsSleeping() const { return sleeping_; }
  void Sleep() { sleeping_ = true; }

 private:
  void SetMotion(Vector3& member, Vector3 value) {
    member = value;
    if (value != Vector3(0)) sleeping_ = false;
  }

  Vector3 velocity_{0};
  Vector3 angularVelocity_{0};
  bool kinematic_ = false;
  bool rotationFrozen_ = false;
  bool sleeping_ = false;

 public:
  static constexpr auto kFields = std::tuple{json::Field("kinematic", &RigidBody::kinematic_),
                                             json::Field("rotationFrozen", &RigidBody::rotationFrozen_)};
};

}  // namespace Orvalis::simulation
