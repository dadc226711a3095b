#pragma once

#include <atomic>
#include <condition_variable>
#include <coroutine>
#include <exception>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/context.h"
#include "orvalis/base/async/job.h"
#include "orvalis/base/async/pending.h"

namespace Orvalis::detail {

/// Queues `job` on the current runtime.
ORVALIS_API void Post(Context context, Job job);

/// The same for a suspended coroutine, which is destroyed if its turn never comes.
ORVALIS_API void PostResumption(Context context, std::coroutine_handle<> coroutine);

/// What a task's producer and its waiters share. The one producer writes the outcome and then calls `Publish`.
class ORVALIS_API TaskCore : public Pending {
 public:
  bool IsDone() const { return status_.load(std::memory_order_acquire) == Status::Done; }

  /// Runs `job` on `context` once the task is done, which may be inside this call or inside `Publish`.
  void Then(Context context, Job job);

  /// Like `Then` for a coroutine; false means that it is not to suspend after all.
  bool Suspend(Context context, std::coroutine_handle<> coroutine, bool anyThreadWillDo);

  void Publish() { Finish(Status::Done); }
  void Abandon() override { Finish(Status::Abandoned); }

  /// Throws `CancelledError` when the task can no longer finish.
  void Block();

  std::exception_ptr Failure;
  std::atomic<bool> Claimed = false;  // By the first of several completion sources.
  std::atomic<bool> Shared = false;   // More than one may want the value, so it must not be moved out.

 private:
  enum class Status { Running, Done, Abandoned };

  struct Waiter {
    Context Where;
    Job Work;
  };

  void Enlist(std::unique_lock<std::mutex> lock, Waiter waiter);
  void Finish(Status status);
  static void Release(Status status, Waiter waiter);

  std::atomic<Status> status_ = Status::Running;
  std::mutex mutex_;
  std::condition_variable finished_;
  // Nearly every task has one waiter, which is kept without a list of its own.
  std::optional<Waiter> firstWaiter_;
  std::vector<Waiter> laterWaiters_;
};

struct ORVALIS_API Nothing {};

template <class T>
struct ORVALIS_API TaskState final : TaskCore {
  using Stored = std::conditional_t<std::is_void_v<T>, Nothing, T>;

  /// The outcome of a task that is done.
  T Get() {
    if (Failure) std::rethrow_exception(Failure);
    if constexpr (std::is_copy_constructible_v<T>) {
      if (Shared) return *Value;
    }
    if constexpr (!std::is_void_v<T>) return std::move(*Value);
  }

  std::optional<Stored> Value;
};

}  // namespace Orvalis::detail
