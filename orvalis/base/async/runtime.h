#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

#include "orvalis/base/api.h"
#include "orvalis/base/async/context.h"
#include "orvalis/base/async/job.h"

namespace Orvalis {

class Clock;
class TimeSpan;
class TimeZone;

namespace detail {
class TimerQueue;
}

/// What a host or a test may replace. Whatever is left empty comes from the system.
struct ORVALIS_API RuntimeOptions {
  std::shared_ptr<Orvalis::Clock> Clock;
  std::shared_ptr<TimeZone> Zone;
  std::optional<std::uint64_t> RandomSeed;
};

/// Owns everything in the library that is process-wide: threads, timers, suspended tasks and state.
///
/// The host creates one, on the thread that is to be the main thread, and ends it there. A process has one at a time;
/// the next one starts from nothing, as after a restart. Every member may be called from any thread unless it says
/// otherwise.
class ORVALIS_API Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// Signals `Ending()`, joins every thread, destroys queued work and suspended tasks without running them, and then
  /// frees the slots, newest first. Threads that the host started itself must have stopped calling the library.
  ~Runtime();

  /// Throws `InvalidOperationError` when there is none.
  static Runtime& Current() {
    Runtime* runtime = TryCurrent();
    if (!runtime) ThrowNoRuntime();
    return *runtime;
  }
  static Runtime* TryCurrent() { return current_.load(std::memory_order_acquire); }

  /// This runtime's one `T`, default-constructed at first use. Only the creation is synchronised.
  template <class T>
  T& Slot() {
    static constinit SlotCell cell;
    void* value = cell.Value.load(std::memory_order_acquire);
    if (!value) value = Fill(cell, []() -> void* { return new T(); }, [](void* p) { delete static_cast<T*>(p); });
    return *static_cast<T*>(value);
  }

  /// Queues `job`; it never runs inside this call. What it throws goes to the error sink.
  void Post(Context context, Job job);

  /// Runs what was posted to the main thread before this call. The host calls it once per frame, on that thread.
  void RunMainQueue();

  /// Starts a thread that is joined when the runtime ends. `body` must return soon after its token is stopped.
  void StartThread(std::function<void(std::stop_token)> body);

  /// Is stopped as the first step of the runtime's end.
  std::stop_token Ending() const;

  /// Hands a failure that no caller can receive to the error sink, which at first prints to standard error.
  void ReportError(const std::exception_ptr& error) noexcept;
  void SetErrorSink(std::function<void(const std::exception_ptr&)> sink);

  const Clock& GetClock() const;
  const TimeZone& GetTimeZone() const;

  /// Uniform pseudo-random numbers, not fit for secrets. `RandomBelow` needs a positive `bound`.
  std::uint64_t RandomBits();
  std::uint64_t RandomBelow(std::uint64_t bound);

  /// For a host whose clock moves in jumps: fires what is due now, and tells how far off the next timer is.
  void RunDueTimers();
  std::optional<TimeSpan> UntilNextTimer() const;

  /// Whether no job is queued for `context` or running on the pool. Threads of `StartThread` do not count.
  bool IsIdle(Context context) const;

 private:
  friend class detail::TimerQueue;

  struct SlotCell {
    std::atomic<void*> Value = nullptr;
    std::mutex Creating;
  };
  struct State;

  [[noreturn]] static void ThrowNoRuntime();
  void* Fill(SlotCell& cell, void* (*create)(), void (*destroy)(void*));
  const std::shared_ptr<detail::TimerQueue>& Timers() const;
  void JoinThreads();
  void DropUnfinishedWork();
  bool FreeNewestSlot();

  static std::atomic<Runtime*> current_;
  std::unique_ptr<State> state_;
};

}  // namespace Orvalis
