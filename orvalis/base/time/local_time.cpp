// The members of the date types that read the runtime's clock or zone.

#include "orvalis/base/time/clock.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/base/time/internal/current_time.h"
#include "orvalis/base/time/internal/time_zone.h"

namespace Orvalis {
namespace {

const TimeZone& LocalZone() { return CurrentTimeZone(); }

}  // namespace

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::UtcNow() { return CurrentClock().UtcNow().WithKind(DateTimeKind::Utc); }

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return AddClamped(LocalZone().OffsetAt(WithKind(DateTimeKind::Utc))).WithKind(DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return AddClamped(-LocalZone().OffsetOfLocal(*this)).WithKind(DateTimeKind::Utc);
}

DateTimeOffset::DateTimeOffset(DateTime time)
    : DateTimeOffset(time, time.Kind() == DateTimeKind::Utc ? TimeSpan() : LocalZone().OffsetOfLocal(time)) {}

DateTimeOffset DateTimeOffset::Now() {
  const DateTimeOffset now = UtcNow();
  return now.ToOffset(LocalZone().OffsetAt(now.UtcDateTime()));
}

DateTimeOffset DateTimeOffset::UtcNow() { return DateTimeOffset(DateTime::UtcNow()); }

}  // namespace Orvalis
