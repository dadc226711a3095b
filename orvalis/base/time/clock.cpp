/*
 * Takes the date from the system clock but elapsed time from the steady clock, so setting the
 * device's time does not disturb Elapsed.
 */
#include "orvalis/base/time/clock.h"

#include <chrono>

namespace Orvalis {
namespace {

class DeviceClock final : public Clock {
 public:
  DateTime UtcNow() const override {
    return DateTime::UnixEpoch() + std::chrono::system_clock::now().time_since_epoch();
  }
  TimeSpan Elapsed() const override { return std::chrono::steady_clock::now() - start_; }

 private:
  // Each SystemClock call starts its own count.
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

std::shared_ptr<Clock> SystemClock() { return std::make_shared<DeviceClock>(); }

}  // namespace Orvalis
