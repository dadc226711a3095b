#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/time/clock.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/base/time/internal/time_zone.h"
#include "orvalis/base/time/time_span.h"

namespace Orvalis::test {

using namespace std::chrono_literals;

/// Stands still until it is moved. It starts on Monday, 2024-03-04, at 04:00 UTC.
class ManualClock final : public Clock {
 public:
  ManualClock();

  DateTime UtcNow() const override;
  TimeSpan Elapsed() const override;

  /// Lets time pass. `TestRuntime::Advance` also runs the timers.
  void Advance(TimeSpan span);

  /// Sets the calendar, as a player may; elapsed time and timers are not affected.
  void SetUtcNow(DateTime utc);

 private:
  mutable std::mutex mutex_;
  DateTime utc_;
  TimeSpan elapsed_ = 1h;
};

class FixedZone final : public TimeZone {
 public:
  explicit FixedZone(TimeSpan offset) : offset_(offset) {}
  TimeSpan OffsetAt(DateTime) const override { return offset_; }

 private:
  TimeSpan offset_;
};

/// Polls for what other threads bring about. Throws `TimeoutError` after many seconds of real time.
void WaitUntil(const std::function<bool()>& condition);

/// A runtime on a manual clock, in the zone UTC+8. The test's thread is its main thread.
class TestRuntime : public Runtime {
 public:
  explicit TestRuntime(std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(),
                       std::shared_ptr<TimeZone> zone = std::make_shared<FixedZone>(8h));

  ManualClock& Clock() { return *clock_; }

  /// Runs the main queue until `condition` holds. The clock stands still.
  void RunUntil(const std::function<bool()>& condition);

  /// Runs the main queue until neither it nor the pool has work. Sockets and blocked pool jobs need `RunUntil`.
  void Settle();

  /// Lets `span` pass, stopping and settling at every timer on the way.
  void Advance(TimeSpan span);

  template <class T>
  T Await(Task<T> task) {
    RunUntil([&] { return task.IsDone(); });
    return std::move(task).Wait();
  }

 private:
  std::shared_ptr<ManualClock> clock_;
};

}  // namespace Orvalis::test
