#include "orvalis/base/async/task_state.h"

#include <utility>

#include "orvalis/base/async/internal/this_thread.h"
#include "orvalis/base/async/internal/thread_pool.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"

namespace Orvalis::detail {
namespace {

// A waiter that runs at once may finish a task of its own, and so on. Past this depth the line goes on from the queue.
constexpr int kDeepestNesting = 64;
thread_local int nesting = 0;

/// A job that owns a suspended coroutine: running the job resumes it, dropping the job destroys it.
Job Resumption(std::coroutine_handle<> coroutine) {
  using Frame = std::unique_ptr<void, decltype([](void* p) { std::coroutine_handle<>::from_address(p).destroy(); })>;
  return [frame = Frame(coroutine.address())]() mutable { std::coroutine_handle<>::from_address(frame.release())(); };
}

void RunNested(Context context, Job job) {
  const Context callers = CurrentContext();
  SetCurrentContext(context);
  ++nesting;
  RunReporting(std::move(job));
  --nesting;
  SetCurrentContext(callers);
}

}  // namespace

void Post(Context context, Job job) { Runtime::Current().Post(context, std::move(job)); }

void PostResumption(Context context, std::coroutine_handle<> coroutine) {
  Runtime& runtime = Runtime::Current();  // If this throws, it throws into the coroutine, which must still exist.
  runtime.Post(context, Resumption(coroutine));
}

void TaskCore::Then(Context context, Job job) { Enlist(std::unique_lock(mutex_), {context, std::move(job)}); }

bool TaskCore::Suspend(Context context, std::coroutine_handle<> coroutine, bool anyThreadWillDo) {
  // Once the coroutine is enlisted, another thread may resume it and release its share of this state.
  const auto keepAlive = shared_from_this();
  std::unique_lock lock(mutex_);
  if (IsDone() && (anyThreadWillDo || IsRunningOn(context))) return false;
  Enlist(std::move(lock), {context, Resumption(coroutine)});
  return true;
}

void TaskCore::Enlist(std::unique_lock<std::mutex> lock, Waiter waiter) {
  if (status_ == Status::Running) {
    Track();
    if (firstWaiter_) {
      laterWaiters_.push_back(std::move(waiter));
    } else {
      firstWaiter_.emplace(std::move(waiter));
    }
    return;
  }
  lock.unlock();
  Release(status_, std::move(waiter));
}

void TaskCore::Finish(Status status) {
  const auto keepAlive = shared_from_this();
  std::unique_lock lock(mutex_);
  if (status_ != Status::Running) return;
  status_ = status;
  std::optional<Waiter> first = std::exchange(firstWaiter_, std::nullopt);
  std::vector<Waiter> later = std::exchange(laterWaiters_, {});
  lock.unlock();
  finished_.notify_all();
  if (first) Release(status, *std::move(first));
  for (Waiter& waiter : later) Release(status, std::move(waiter));
}

void TaskCore::Release(Status status, Waiter waiter) {
  Runtime* runtime = Runtime::TryCurrent();
  if (!runtime) return;
  if (status == Status::Abandoned) {
    // Even the waiter's destructors belong on its own thread.
    runtime->Post(waiter.Where, [dropped = std::move(waiter.Work)] {});
  } else if (IsRunningOn(waiter.Where) && nesting < kDeepestNesting && !runtime->Ending().stop_requested()) {
    RunNested(waiter.Where, std::move(waiter.Work));
  } else {
    runtime->Post(waiter.Where, std::move(waiter.Work));
  }
}

void TaskCore::Block() {
  if (IsDone()) return;
  const std::stop_token ending = Runtime::Current().Ending();
  const std::stop_callback wake(ending, [this] {
    const std::scoped_lock lock(mutex_);
    finished_.notify_all();
  });
  const ThreadPool::Waiting waiting;
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return status_ != Status::Running || ending.stop_requested(); });
  if (!IsDone()) throw CancelledError("The task was abandoned.");
}

}  // namespace Orvalis::detail
