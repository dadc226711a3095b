/*
 * Keeps the lists behind a frame: components waiting to start, components to call in each tick,
 * and destroyed entities waiting to be freed. A listed component knows its slot, so leaving takes
 * no search. Its entry is only nulled then, and `CloseGaps` compacts the list later.
 */
#include "orvalis/platform/scene/internal/world.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis::internal {

void ReportFailure(std::exception_ptr failure) { Runtime::Current().ReportError(failure); }

World& World::Current() { return *Engine::Current().world_; }

World::World(const GameTime& time) : routines_(time) {}

World::~World() = default;

void World::RunStarts() {
  // What a start handler creates is appended, and starts in this frame too.
  for (std::size_t i = 0; i < starting_.size(); ++i) {
    if (Component* component = starting_[i].Get()) component->Start();
  }
  starting_.clear();
}

void World::List(Component& component) {
  for (std::size_t tick = 0; tick < ticks_.size(); ++tick) {
    // A slot holding a mark other than `kUnlisted` is passed over too, so `Unlist` can keep a
    // component off one tick.
    if (component.tickSlots_[tick] != Component::kUnlisted) continue;
    component.tickSlots_[tick] = static_cast<std::int32_t>(ticks_[tick].Entries.size());
    ticks_[tick].Entries.push_back(&component);
  }
}

void World::Unlist(Component& component) {
  for (const auto tick : {Component::kFixedStep, Component::kUpdate, Component::kLateUpdate}) {
    Unlist(component, tick, Component::kUnlisted);
  }
}

void World::Unlist(Component& component, Component::Tick tick, std::int32_t mark) {
  std::int32_t& slot = component.tickSlots_[tick];
  if (slot < 0) return;
  ticks_[tick].Entries[std::exchange(slot, mark)] = nullptr;
  ticks_[tick].HasGaps = true;
}

void World::RunTick(Component::Tick tick) {
  static constexpr std::array kHandlers = {&Component::OnFixedStep, &Component::OnUpdate, &Component::OnLateUpdate};
  const auto& entries = ticks_[tick].Entries;
  // The count is taken first, so a component listed by a handler waits for the next run; an index
  // survives the reallocation that listing may cause.
  for (std::size_t i = 0, count = entries.size(); i < count; ++i) {
    if (Component* component = entries[i]) Guarded([&] { (component->*kHandlers[tick])(); });
  }
  CloseGaps(tick);
}

void World::CloseGaps(Component::Tick tick) {
  TickList& list = ticks_[tick];
  if (!std::exchange(list.HasGaps, false)) return;
  std::erase(list.Entries, nullptr);
  // Survivors keep their order but move down: after A, null, C, the slot of C goes from 2 to 1.
  for (std::int32_t slot = 0; Component * component : list.Entries) component->tickSlots_[tick] = slot++;
}

void World::FreeBuried() {
  // While time stands still there is no fixed step to tidy this list.
  CloseGaps(Component::kFixedStep);
  // A destructor may destroy further entities.
  while (!buried_.empty()) std::exchange(buried_, {}).clear();
}

void World::Close() {
  closing_ = true;
  routines_.Close();
  // Destructors run by `FreeBuried` may create new roots, hence the outer loop.
  while (!roots_.empty()) {
    // Newest first, since later objects tend to rely on earlier ones.
    while (!roots_.empty()) roots_.back()->Destroy();
    FreeBuried();
  }
  // Matters when there were no roots to begin with but entities are still buried.
  FreeBuried();
}

}  // namespace Orvalis::internal
