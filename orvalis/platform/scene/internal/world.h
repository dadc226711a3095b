#pragma once

#include <array>
#include <exception>
#include <memory>
#include <vector>

#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/scene/internal/scheduler.h"

namespace Orvalis::internal {

/// Logs a failure that nobody is there to catch.
void ReportFailure(std::exception_ptr failure);

template <class E>
void Report(E error) {
  ReportFailure(std::make_exception_ptr(std::move(error)));
}

/// Runs code that is not ours: its failure is logged and goes no further.
template <class Action>
void Guarded(Action&& action) {
  try {
    action();
  } catch (...) {
    ReportFailure(std::current_exception());
  }
}

/// The engine's bookkeeping: who owns the objects, and which components have work in a frame.
class World {
 public:
  using Objects = std::vector<std::unique_ptr<SceneObject>>;

  /// Throws `InvalidOperationError` when there is no engine.
  static World& Current();

  explicit World(const GameTime& time);
  ~World();

  InstanceId NextId() { return ++lastId_; }
  Objects& Roots() { return roots_; }
  Scheduler& Routines() { return routines_; }

  std::uint64_t Revision() const { return revision_; }
  void Touch() { ++revision_; }

  void QueueStart(Component& component) { starting_.emplace_back(component); }
  void RunStarts();

  /// Puts a component on, or takes it off, the lists of per-frame work.
  void List(Component& component);
  void Unlist(Component& component);
  void Unlist(Component& component, Component::Tick tick, std::int32_t mark);
  void RunTick(Component::Tick tick);

  /// Keeps a destroyed entity's memory until no handler can still be running in it.
  void Bury(std::unique_ptr<SceneEntity> entity) { buried_.push_back(std::move(entity)); }
  void FreeBuried();

  /// Destroys everything. Objects that destroy handlers create meanwhile never become active.
  void Close();
  bool IsClosing() const { return closing_; }

 private:
  struct TickList {
    std::vector<Component*> Entries;  // A component that leaves leaves a null, so that a walk is not disturbed.
    bool HasGaps = false;
  };

  void CloseGaps(Component::Tick tick);

  InstanceId lastId_ = 0;
  std::uint64_t revision_ = 0;
  bool closing_ = false;
  Scheduler routines_;
  Objects roots_;
  std::vector<Handle<Component>> starting_;
  std::array<TickList, Component::kTickCount> ticks_;
  std::vector<std::unique_ptr<SceneEntity>> buried_;
};

}  // namespace Orvalis::internal
