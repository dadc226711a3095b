#include "orvalis/base/time/internal/time_zone.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ctime>

namespace Orvalis {
namespace {

/// How often the device's rules have been read, by `tzset`, which every zone does when it is made.
std::atomic<std::uint64_t> rulesRead{0};

class DeviceTimeZone final : public TimeZone {
 public:
  DeviceTimeZone() {
    tzset();
    rulesRead.fetch_add(1, std::memory_order_release);
  }

  TimeSpan OffsetAt(DateTime utc) const override {
    const auto seconds = static_cast<std::time_t>(DateTimeOffset(utc, TimeSpan()).ToUnixTimeSeconds());
    // The C library reads the rules only in `tzset`, so an instant keeps its offset until the next zone is made. Most
    // questions are about one instant, the epoch that Unix times count from, and each look-up takes a lock.
    thread_local Answer last;
    const std::uint64_t rules = rulesRead.load(std::memory_order_acquire);
    if (last.Rules == rules && last.Seconds == seconds) return last.Offset;
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    // Before standard time a zone follows its city's sun, with offsets that ISO 8601 cannot write or we cannot hold.
    const TimeSpan offset = std::clamp(TimeSpan::FromMinutes(local.tm_gmtoff / 60), -DateTimeOffset::kMaxOffset,
                                       DateTimeOffset::kMaxOffset);
    last = {rules, seconds, offset};
    return offset;
  }

 private:
  struct Answer {
    std::uint64_t Rules = 0;
    std::time_t Seconds = 0;
    TimeSpan Offset;
  };
};

}  // namespace

TimeSpan TimeZone::OffsetOfLocal(DateTime local) const {
  const auto offsetNear = [&](TimeSpan shift) { return OffsetAt(local.AddClamped(shift).WithKind(DateTimeKind::Utc)); };
  const TimeSpan before = offsetNear(TimeSpan::FromDays(-1));
  const TimeSpan after = offsetNear(TimeSpan::FromDays(1));
  if (before == after) return before;

  const auto [standard, summer] = std::minmax(before, after);
  const auto fits = [&](TimeSpan offset) { return offsetNear(-offset) == offset; };
  return fits(summer) && !fits(standard) ? summer : standard;
}

std::shared_ptr<TimeZone> SystemTimeZone() { return std::make_shared<DeviceTimeZone>(); }

}  // namespace Orvalis
