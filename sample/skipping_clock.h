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
class SkippingClock final : public Clock {
 public:
  explicit SkippingClock(std::filesystem::path file);

  DateTime UtcNow() const override { return system_->UtcNow() + Skipped(); }
  TimeSpan Elapsed() const override { return system_->Elapsed() + Skipped(); }

  /// Main thread only.
  void Skip(TimeSpan span);

 private:
  TimeSpan Skipped() const { return TimeSpan::FromTicks(skipped_.load()); }

  const std::filesystem::path file_;
  const std::shared_ptr<Clock> system_ = SystemClock();
  std::atomic<std::int64_t> skipped_ = 0;
};

}  // namespace Orvalis::sample
