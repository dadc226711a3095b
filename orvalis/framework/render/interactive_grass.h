#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/text/ordered_map.h"
#include "orvalis/framework/singleton_component.h"
#include "orvalis/platform/render/material.h"
#include "orvalis/platform/scene/transform.h"

namespace brinnet {

/// Tells the grass shader of a 2D scene which objects push it, through the materials' "_InteractivePositions" (x, y,
/// reach, force of each, at most 150) and "_InteractiveCount". A move influencer pushes again whenever it moves; a
/// one-off influencer pushes once, fades and is dropped. The values set in a frame are those of the frame before.
/// Main thread only.
class ORVALIS_API InteractiveGrass2DSystem final : public SingletonComponent<InteractiveGrass2DSystem> {
 public:
  static constexpr int MaxUniformCount = 150;

  struct Influence {
    Orvalis::Handle<Orvalis::Transform> transform;
    /// Where it was when last stored.
    Orvalis::Vector2 position{0};
    float distance = 0;
    float inputForce = 0;
    float force = 0;
    /// Per second.
    float forceDecay = 0;
    bool autoRemoveOnZeroForce = false;
    bool autoResetForceOnMove = false;
  };

  /// The materials to feed; a material that is gone is passed over, and without a list nothing is fed.
  std::optional<std::vector<std::weak_ptr<Orvalis::render::Material>>> m_materials;

  /// Both replace an earlier record of the same transform.
  void SetMoveInfluencer(const Orvalis::Handle<Orvalis::Transform>& t, float distance, float strength, float decay);
  void SetOneOffInfluencer(const Orvalis::Handle<Orvalis::Transform>& t, float distance, float strength, float decay);
  void RemoveInfluencer(const Orvalis::Handle<Orvalis::Transform>& t);

  /// By the instance id of the transform, in the order of registration.
  const Orvalis::OrderedMap<Orvalis::InstanceId, Influence>& Influences() const { return m_table; }

 private:
  void OnWake() override;
  void OnUpdate() override;
  void Set(const Orvalis::Handle<Orvalis::Transform>& t, float distance, float strength, float decay, bool oneOff);

  Orvalis::OrderedMap<Orvalis::InstanceId, Influence> m_table;
  std::array<Orvalis::Vector4, MaxUniformCount> m_params{};
  std::vector<Orvalis::Handle<Orvalis::Transform>> m_transientTransforms;
  std::vector<Orvalis::InstanceId> m_transientKeys;
  Orvalis::render::PropertyId InteractivePositions{};
  Orvalis::render::PropertyId InteractiveCount{};
};

}  // namespace brinnet
