#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "orvalis/base/time/clock.h"

namespace Orvalis::sample {

/// The device's clock, which a scripted player may move ahead instead of waiting: for a code that may be asked for
/// again only after a minute, say. The time after each skip is kept in a file, so that the clock does not go back from
/// one run to the next, as a device's does not; it runs ahead only until the system's catches up. A file that cannot
/// be read counts as nothing skipped.
///
/// Its calendar may also be set wrong, ahead or back, as a player sets a phone's. That moves the wall clock alone,
/// never the time elapsed, and is not kept: the next run starts on the calendar as it is. The servers keep the true
/// time, which `TrueClock` reads.
class SkippingClock final : public Clock {
 public:
  explicit SkippingClock(std::filesystem::path file);
  SkippingClock(const SkippingClock&) = delete;
  SkippingClock& operator=(const SkippingClock&) = delete;

  DateTime UtcNow() const override { return TrueUtcNow().AddClamped(Calendar()); }
  TimeSpan Elapsed() const override { return system_->Elapsed() + Skipped(); }

  /// Main thread only.
  void Skip(TimeSpan span);

  /// Sets the calendar `ahead` of the true time from now on, or behind it for a negative span. Any thread.
  void SetCalendar(TimeSpan ahead) { calendar_ = ahead.Ticks(); }

  /// The same clock with the calendar right. It lives as long as this one.
  const Clock& TrueClock() const { return trueClock_; }

 private:
  class TrueTime final : public Clock {
   public:
    explicit TrueTime(const SkippingClock& device) : device_(device) {}
    DateTime UtcNow() const override { return device_.TrueUtcNow(); }
    TimeSpan Elapsed() const override { return device_.Elapsed(); }

   private:
    const SkippingClock& device_;
  };

  DateTime TrueUtcNow() const { return system_->UtcNow() + Skipped(); }
  TimeSpan Skipped() const { return TimeSpan::FromTicks(skipped_.load()); }
  TimeSpan Calendar() const { return TimeSpan::FromTicks(calendar_.load()); }

  const std::filesystem::path file_;
  const std::shared_ptr<Clock> system_ = SystemClock();
  std::atomic<std::int64_t> skipped_ = 0;
  std::atomic<std::int64_t> calendar_ = 0;
  const TrueTime trueClock_{*this};
};

}  // namespace Orvalis::sample
