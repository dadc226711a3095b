#include "orvalis/base/time/time_zone.h"

#include <algorithm>
#include <ctime>

namespace Orvalis {
namespace {

class DeviceTimeZone final : public TimeZone {
 public:
  DeviceTimeZone() { tzset(); }

  TimeSpan OffsetAt(DateTime utc) const override {
    const auto seconds = static_cast<std::time_t>(DateTimeOffset(utc, TimeSpan()).ToUnixTimeSeconds());
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    // Before standard time a zone follows its city's sun, with offsets that ISO 8601 cannot write or we cannot hold.
    const TimeSpan offset = TimeSpan::FromMinutes(local.tm_gmtoff / 60);
    return std::clamp(offset, -DateTimeOffset::kMaxOffset, DateTimeOffset::kMaxOffset);
  }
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
