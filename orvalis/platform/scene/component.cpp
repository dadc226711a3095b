#include "orvalis/platform/scene/component.h"

#include "orvalis/platform/scene/internal/world.h"
#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis {

using internal::Guarded;
using Which = internal::Scheduler::Which;

SceneObject& Component::Object() const {
  if (!object_) throw InvalidOperationError("The component is not on an object yet.");
  return *object_;
}

Transform& Component::GetTransform() const { return Object().GetTransform(); }

internal::World& Component::World() const { return Object().world_; }

void Component::SetEnabled(bool enabled) {
  if (std::exchange(enabled_, enabled) == enabled || !object_) return;
  World().Touch();
  Reconcile();
}

bool Component::IsActiveAndEnabled() const { return enabled_ && !ending_ && object_ && object_->IsActiveInTree(); }

void Component::Destroy() {
  SceneObject& object = Object();
  if (std::exchange(ending_, true)) return;
  Reconcile();
  NotifyDestroy();
  ExpireHandles();
  object.Remove(*this);
}

bool Component::Receive(std::string_view method, std::string_view text) {
  return class_ && class_->Receive(*this, method, text);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (ending_) return {};
  if (!Object().IsActiveInTree()) {
    internal::Report(
        InvalidOperationError("A routine cannot start on the inactive object \"" + Object().Path() + "\"."));
    return {};
  }
  hostsRoutines_ = true;
  return World().Routines().Start(std::move(routine), Id());
}

void Component::StopRoutines() {
  if (hostsRoutines_) World().Routines().Stop(Id(), Which::Routines);
}

RoutineHandle Component::CallLater(TimeSpan delay, std::function<void()> action) {
  if (ending_) return {};
  hostsRoutines_ = true;
  return World().Routines().CallLater(delay, std::move(action), Id());
}

void Component::OnFixedStep() { World().Unlist(*this, kFixedStep, kNoWork); }
void Component::OnUpdate() { World().Unlist(*this, kUpdate, kNoWork); }
void Component::OnLateUpdate() { World().Unlist(*this, kLateUpdate, kNoWork); }

void Component::Wake() {
  if (stage_ != Stage::Asleep || ending_ || !object_->IsActiveInTree()) return;
  stage_ = Stage::Waking;
  Guarded([this] { OnWake(); });
  stage_ = Stage::Awake;
}

/// Delivers whatever the flags now call for. It compares states instead of replaying changes, so handlers may switch
/// and destroy anything while a change is still being delivered.
void Component::Reconcile() {
  Wake();
  if (!object_->IsActiveInTree()) StopRoutines();
  if (stage_ != Stage::Awake || running_ == IsActiveAndEnabled()) return;

  running_ = !running_;
  if (running_) {
    started_ ? World().List(*this) : World().QueueStart(*this);
    Guarded([this] { OnEnable(); });
  } else {
    World().Unlist(*this);
    Guarded([this] { OnDisable(); });
  }
}

void Component::Start() {
  if (!running_ || std::exchange(started_, true)) return;
  World().List(*this);
  Guarded([this] { OnStart(); });
}

void Component::NotifyDestroy() {
  if (hostsRoutines_) World().Routines().Stop(Id(), Which::RoutinesAndDelayedCalls);
  if (stage_ != Stage::Asleep) Guarded([this] { OnDestroy(); });
}

}  // namespace Orvalis
