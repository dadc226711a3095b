/*
 * Brings work from any thread to the main thread and keeps a table of routines by id. A queued
 * action goes through `CurrentQueue`, which first makes sure that the scene object exists or is on
 * its way, and `OnUpdate` drains that queue each frame. The instance, its queue and the flag are
 * guarded by one mutex in the runtime's slot; the task table has no lock and relies on staying on
 * the main thread.
 */
#include "orvalis/common/dispatch/loom.h"

#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "orvalis/base/async/runtime.h"
#include "orvalis/common/dispatch/internal/background_slots.h"
#include "orvalis/common/dispatch/internal/frame_queue.h"
#include "orvalis/platform/scene/engine.h"

namespace HostCommon::Utils {
namespace {

using namespace Orvalis;

struct CurrentLoom {
  std::mutex Mutex;
  bool Initialized = false;
  Handle<Loom> Instance;
  /// The instance's queue. Another thread may open it before the first instance wakes, which then adopts it.
  std::shared_ptr<FrameQueue> Queue;
};

struct RegisteredTask {
  Loom::RoutineSource Source;
  // Empty until the first start, which is how `CancelTask` tells a task that never ran.
  std::optional<RoutineHandle> LastRun;
};

struct TaskTable : std::map<std::int32_t, RegisteredTask> {};

// Holds no instance: each call finds the current queue anew, so a dispatcher handed out earlier
// still works after another `Loom` takes over.
struct StaticLoom final : Orvalis::Utils::ILoom {
  void RunOnMainThread(Action action, float delayTime) override {
    Loom::QueueOnMainThread(std::move(action), delayTime);
  }
  void RunAsyncThread(Action action) override { Loom::RunAsync(std::move(action)); }
};

CurrentLoom& State() { return Runtime::Current().Slot<CurrentLoom>(); }
TaskTable& Tasks() { return Runtime::Current().Slot<TaskTable>(); }

std::shared_ptr<FrameQueue> CurrentQueue() {
  Loom::Initialize();
  CurrentLoom& state = State();
  const std::scoped_lock lock(state.Mutex);
  return state.Queue;
}

// Taking `source` by value keeps it in this coroutine's frame. A lambda coroutine reads its
// captures from the lambda object, so they would dangle if that ended before the run.
Routine RunHolding(Loom::RoutineSource source) { co_await source(); }

}  // namespace

Loom::Loom() : queue_(std::make_shared<FrameQueue>()) {}

void Loom::Initialize() {
  if (!Engine::IsRunning()) return;
  CurrentLoom& state = State();
  std::unique_lock lock(state.Mutex);
  if (state.Initialized) return;
  if (IsRunningOn(Context::Main)) {
    // `OnWake` locks the same mutex, which is not recursive, so a wake inside `AddComponent` would
    // deadlock if it were still held.
    lock.unlock();
    const auto object = SceneObject::Create("Loom");
    object->AddComponent<Loom>();
    object->KeepAcrossScenes();
  } else if (!state.Queue) {
    // Opening the queue also marks the creation as posted: later calls from other threads find it
    // and post nothing more.
    state.Queue = std::make_shared<FrameQueue>();
    Runtime::Current().Post(Context::Main, &Initialize);
  }
}

Handle<Loom> Loom::Current() {
  Initialize();
  CurrentLoom& state = State();
  const std::scoped_lock lock(state.Mutex);
  return state.Instance;
}

void Loom::OnWake() {
  CurrentLoom& state = State();
  const std::scoped_lock lock(state.Mutex);
  if (!state.Initialized && state.Queue) queue_ = state.Queue;
  state.Initialized = true;
  state.Instance = this;
  state.Queue = queue_;
}

void Loom::OnDisable() {
  CurrentLoom& state = State();
  const std::scoped_lock lock(state.Mutex);
  // An older instance may be disabled after a newer one took over; its queue then differs, and the
  // newer one's entry must stay.
  if (state.Queue != queue_) return;
  state.Instance = nullptr;
  state.Queue = nullptr;
}

void Loom::OnUpdate() { queue_->Drain(GameTime::Current().Seconds()); }

void Loom::QueueOnMainThread(Action action, float time) {
  const auto queue = CurrentQueue();
  if (!queue) return;
  if (time == 0) return queue->Add(std::move(action));
  // The delay becomes a due time on the clock that `OnUpdate` passes to `Drain`: 1.5 seconds asked
  // for at 12 is due at 13.5.
  queue->AddDelayed(std::move(action), GameTime::Current().Seconds() + time);
}

void Loom::RunAsync(Action action) {
  Initialize();
  Runtime::Current().Slot<BackgroundSlots>().Run(std::move(action));
}

std::shared_ptr<Orvalis::Utils::ILoom> Loom::Dispatcher() { return std::make_shared<StaticLoom>(); }

void Loom::RunOnMainThread(Action action, float delayTime) { QueueOnMainThread(std::move(action), delayTime); }

void Loom::RunAsyncThread(Action action) { RunAsync(std::move(action)); }

void Loom::AddTask(RoutineSource routine, std::int32_t id) {
  Tasks().try_emplace(id, RegisteredTask{std::move(routine), std::nullopt});
}

void Loom::StartTask(std::int32_t id) {
  TaskTable& tasks = Tasks();
  if (!tasks.contains(id)) return;
  const RoutineSource source = tasks[id].Source;
  // The routine's first step runs inside the start, and may change the table.
  const RoutineHandle run = Current()->StartRoutine(RunHolding(source));
  tasks[id] = {source, run};
}

void Loom::AddTaskAndStart(RoutineSource routine, std::int32_t id) {
  AddTask(std::move(routine), id);
  StartTask(id);
}

void Loom::CancelTask(std::int32_t id) {
  TaskTable& tasks = Tasks();
  const auto task = tasks.find(id);
  // The entry leaves the table before `Stop` runs, so code that the stop sets off can change the
  // table without upsetting an iterator.
  if (task != tasks.end() && task->second.LastRun) tasks.extract(task).mapped().LastRun->Stop();
}

void Loom::ClearAllTask() {
  // `CancelTask` erases entries, which would break a loop over the table itself, so the ids are
  // copied first.
  std::vector<std::int32_t> ids;
  for (const auto& [id, task] : Tasks()) ids.push_back(id);
  for (const std::int32_t id : ids) CancelTask(id);
}

}  // namespace HostCommon::Utils
