/*
 * Keeps jobs in a map ordered by due time and fires those whose time has come, on the timer thread
 * in Serve or on whichever thread calls FireDue. Add wakes the sleeping thread only for a job due
 * before its planned wake-up. The mutex that guards the map is not held while a job runs, so a job
 * may add or remove timers.
 */
#include "orvalis/base/async/internal/timer_queue.h"

#include <algorithm>

#include "orvalis/base/async/internal/this_thread.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/time/clock.h"

namespace Orvalis::detail {
namespace {

// As good as never, and far from where sums of ticks or the system's nanoseconds overflow.
constexpr TimeSpan kLongestDelay = TimeSpan::FromDays(100 * 365);

}  // namespace

const std::shared_ptr<TimerQueue>& TimerQueue::Current() { return Runtime::Current().Timers(); }

TimerQueue::Key TimerQueue::Add(TimeSpan delay, Job job) {
  // A negative delay counts as zero, so the job is due at once.
  const TimeSpan due = clock_->Elapsed() + std::clamp(delay, TimeSpan(), kLongestDelay);
  const std::scoped_lock lock(mutex_);
  const Key key{due, ++added_};
  jobs_.emplace(key, std::move(job));
  // Most timers are deadlines that are removed again, so the thread is left asleep unless it would wake too late.
  if (due < wakeAt_) {
    wakeAt_ = due;
    earlier_.notify_one();
  }
  return key;
}

Job TimerQueue::Remove(const Key& key) {
  const std::scoped_lock lock(mutex_);
  auto entry = jobs_.extract(key);
  return entry ? std::move(entry.mapped()) : Job();
}

Job TimerQueue::TakeDue() {
  const std::scoped_lock lock(mutex_);
  if (jobs_.empty() || jobs_.begin()->first.first > clock_->Elapsed()) return {};
  return std::move(jobs_.extract(jobs_.begin()).mapped());
}

void TimerQueue::FireDue() {
  const std::scoped_lock firing(firing_);
  while (Job job = TakeDue()) RunApart(std::move(job));
}

std::optional<TimeSpan> TimerQueue::UntilNext() const {
  const std::scoped_lock lock(mutex_);
  if (jobs_.empty()) return std::nullopt;
  // Zero or negative when the first job is due or overdue.
  return jobs_.begin()->first.first - clock_->Elapsed();
}

void TimerQueue::Serve(const std::stop_token& stop) {
  while (!stop.stop_requested()) {
    FireDue();
    std::unique_lock lock(mutex_);
    const TimeSpan now = clock_->Elapsed();
    const TimeSpan planned = wakeAt_ = jobs_.empty() ? now + kLongestDelay : jobs_.begin()->first.first;
    // If the thread sleeps until 5 and `Add` lowers `wakeAt_` to 3, then 3 != 5 ends the wait.
    // After a removal it still wakes at the old time, finds nothing due and plans again.
    earlier_.wait_for(lock, stop, (planned - now).ToDuration(), [&] { return wakeAt_ != planned; });
  }
}

bool TimerQueue::DropAll() {
  std::map<Key, Job> dropped;
  const std::scoped_lock lock(mutex_);
  dropped.swap(jobs_);
  return !dropped.empty();
}

}  // namespace Orvalis::detail
