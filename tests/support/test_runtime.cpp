/*
 * A clock that moves only when told to, and a runtime that runs its queues and timers on it.
 * `Advance` goes from timer to timer and settles after each step, so that work started by one
 * timer is done before the next is due.
 */
#include "tests/support/test_runtime.h"

#include <algorithm>
#include <thread>

namespace Orvalis::test {

ManualClock::ManualClock() : utc_(2024, 3, 4, 4, 0, 0, DateTimeKind::Utc) {}

DateTime ManualClock::UtcNow() const {
  const std::scoped_lock lock(mutex_);
  return utc_;
}

TimeSpan ManualClock::Elapsed() const {
  const std::scoped_lock lock(mutex_);
  return elapsed_;
}

void ManualClock::Advance(TimeSpan span) {
  const std::scoped_lock lock(mutex_);
  utc_ = utc_ + span;
  elapsed_ += span;
}

void ManualClock::SetUtcNow(DateTime utc) {
  const std::scoped_lock lock(mutex_);
  // Leaves `elapsed_` alone, as when a user sets the wall clock.
  utc_ = utc;
}

void WaitUntil(const std::function<bool()>& condition) {
  // Real time, since the manual clock may stand still while the test waits.
  const auto deadline = std::chrono::steady_clock::now() + 45s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) throw TimeoutError("What the test waits for did not happen.");
    std::this_thread::sleep_for(100us);
  }
}

TestRuntime::TestRuntime(std::shared_ptr<ManualClock> clock, std::shared_ptr<TimeZone> zone)
    : Runtime({.Clock = clock, .Zone = std::move(zone)}), clock_(std::move(clock)) {}

void TestRuntime::RunUntil(const std::function<bool()>& condition) {
  WaitUntil([&] {
    RunMainQueue();
    return condition();
  });
}

void TestRuntime::Settle() {
  RunUntil([this] {
    RunDueTimers();
    // Without a timer the 1 s stands in, which counts as nothing due.
    return IsIdle(Context::Pool) && IsIdle(Context::Main) && UntilNextTimer().value_or(1s) > TimeSpan();
  });
}

void TestRuntime::Advance(TimeSpan span) {
  for (Settle(); span > TimeSpan(); Settle()) {
    // With timers due in 30 and 50 ms, a span of 40 ms is taken as 30 and then 10.
    const TimeSpan step = std::clamp(UntilNextTimer().value_or(span), TimeSpan(), span);
    clock_->Advance(step);
    span -= step;
  }
}

}  // namespace Orvalis::test
