#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

#include "orvalis/base/async/job.h"
#include "orvalis/base/time/time_span.h"

namespace Orvalis {
class Clock;
}

namespace Orvalis::detail {

/// Jobs that wait for a reading of the runtime's clock. They run on whichever thread finds them due, so they only
/// hand work on.
class TimerQueue {
 public:
  /// The due time, then the order of arrival.
  using Key = std::pair<TimeSpan, std::uint64_t>;

  explicit TimerQueue(std::shared_ptr<const Clock> clock) : clock_(std::move(clock)) {}

  /// The current runtime's.
  static const std::shared_ptr<TimerQueue>& Current();

  Key Add(TimeSpan delay, Job job);

  /// Gives the job back, or nothing when it has been fired already.
  Job Remove(const Key& key);

  void FireDue();
  std::optional<TimeSpan> UntilNext() const;

  /// The timer thread's body.
  void Serve(const std::stop_token& stop);

  /// Tells whether there was anything to drop.
  bool DropAll();

 private:
  Job TakeDue();

  const std::shared_ptr<const Clock> clock_;
  std::recursive_mutex firing_;  // Makes `FireDue` return only when all that is due has fired, whoever took it.
  mutable std::mutex mutex_;
  std::condition_variable_any earlier_;
  std::map<Key, Job> jobs_;
  std::uint64_t added_ = 0;
  TimeSpan wakeAt_ = TimeSpan::Max();
};

}  // namespace Orvalis::detail
