#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "orvalis/base/api.h"
#include "orvalis/common/dispatch/dispatcher.h"
#include "orvalis/platform/scene/component.h"

namespace HostCommon::Utils {

class FrameQueue;

/// Runs queued actions on the main thread once per frame, runs background actions, and keeps routines by id.
///
/// Its object, "Loom", is created at first use and survives scene loads; a `Loom` that wakes later takes over. Once the
/// current one is disabled, queued actions are dropped and nothing creates another.
class ORVALIS_API Loom : public Orvalis::Component, public Orvalis::Utils::ILoom {
 public:
  /// Makes the routine anew for each start. A lambda's captures last as long as that run.
  using RoutineSource = std::function<Orvalis::Routine()>;

  Loom();

  // From any thread.

  /// Creates the object, once, while the engine runs: at once on the main thread, else in the next frame.
  static void Initialize();

  /// Initialises. Empty while there is no object.
  static Orvalis::Handle<Loom> Current();

  /// Runs `action` in the next frame, or in the first that is `time` seconds of game time away. If it throws, that is
  /// logged.
  static void QueueOnMainThread(Action action, float time = 0);

  /// Runs `action` on the pool and swallows what it throws. Blocks while eight such actions are running.
  static void RunAsync(Action action);

  /// The same two operations, for those who hold their dispatcher: `EventSystem::SetLoom(Loom::Dispatcher())`.
  static std::shared_ptr<ILoom> Dispatcher();

  void RunOnMainThread(Action action, float delayTime = 0) override;
  void RunAsyncThread(Action action) override;

  // Main thread only. Starting a routine without a current object throws `MissingObjectError`.

  /// Does nothing if `id` is registered.
  static void AddTask(RoutineSource routine, std::int32_t id);

  /// Does nothing unless `id` is registered. An earlier run goes on, and can no longer be cancelled.
  static void StartTask(std::int32_t id);
  static void AddTaskAndStart(RoutineSource routine, std::int32_t id);

  /// Stops the last run and forgets `id`. A task that was never started stays registered.
  static void CancelTask(std::int32_t id);
  static void ClearAllTask();

 protected:
  void OnWake() override;
  void OnDisable() override;

 private:
  void OnUpdate() override;

  std::shared_ptr<FrameQueue> queue_;
};

}  // namespace HostCommon::Utils
