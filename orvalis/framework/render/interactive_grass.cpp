#include "orvalis/framework/render/interactive_grass.h"

#include <algorithm>

#include "orvalis/platform/scene/game_time.h"

namespace brinnet {

using namespace Orvalis;

namespace {

Vector2 PlanePosition(const Transform& transform) { return Vector2(transform.Position()); }

}  // namespace

void InteractiveGrass2DSystem::OnWake() {
  InteractivePositions = render::PropertyIdOf("_InteractivePositions");
  InteractiveCount = render::PropertyIdOf("_InteractiveCount");
}

void InteractiveGrass2DSystem::SetMoveInfluencer(const Handle<Transform>& t, float distance, float strength,
                                                 float decay) {
  Set(t, distance, strength, decay, false);
}

void InteractiveGrass2DSystem::SetOneOffInfluencer(const Handle<Transform>& t, float distance, float strength,
                                                   float decay) {
  Set(t, distance, strength, decay, true);
}

void InteractiveGrass2DSystem::Set(const Handle<Transform>& t, float distance, float strength, float decay,
                                   bool oneOff) {
  m_table.insert_or_assign(t.Id(), {.transform = t,
                                    .position = PlanePosition(*t),
                                    .distance = distance,
                                    .inputForce = strength,
                                    .force = strength,
                                    .forceDecay = decay,
                                    .autoRemoveOnZeroForce = oneOff,
                                    .autoResetForceOnMove = !oneOff});
  // The scratch lists grow here rather than in a frame.
  m_transientTransforms.reserve(m_table.size());
  m_transientKeys.reserve(m_table.size());
}

void InteractiveGrass2DSystem::RemoveInfluencer(const Handle<Transform>& t) { m_table.erase(t.Id()); }

void InteractiveGrass2DSystem::OnUpdate() {
  const int count = std::min(static_cast<int>(m_table.size()), MaxUniformCount);

  if (m_materials) {
    for (const auto& weak : *m_materials) {
      if (const auto material = weak.lock()) {
        material->SetVectorArray(InteractivePositions, m_params);
        material->SetInt(InteractiveCount, count);
      }
    }
  }

  m_transientTransforms.clear();
  for (const auto& [key, influence] : m_table) {
    if (influence.autoResetForceOnMove) m_transientTransforms.push_back(influence.transform);
  }
  for (const auto& transform : m_transientTransforms) {
    if (!transform) continue;
    Influence& influence = m_table.at(transform.Id());
    const Vector2 now = PlanePosition(*transform);
    const Vector2 moved = now - influence.position;
    if (moved.x * moved.x + moved.y * moved.y < 9.9999994e-11f) continue;
    influence.position = now;
    influence.force = influence.inputForce;
  }

  m_transientKeys.clear();
  for (const auto& [key, influence] : m_table) {
    if (influence.autoRemoveOnZeroForce && influence.force == 0) m_transientKeys.push_back(key);
  }
  for (const InstanceId key : m_transientKeys) m_table.erase(key);

  const float frame = GameTime::Current().DeltaSeconds();
  for (auto& [key, influence] : m_table)
    influence.force = std::max(influence.force - influence.forceDecay * frame, 0.0f);

  int written = 0;
  for (const auto& [key, influence] : m_table) {
    if (written == count) break;
    const Vector2 at = influence.transform ? PlanePosition(*influence.transform) : influence.position;
    m_params[written++] = {at.x, at.y, influence.distance, influence.force};
  }
}

}  // namespace brinnet
