#pragma once

#include <memory>

#include "orvalis/base/time/date_time.h"
#include "orvalis/base/time/time_span.h"

namespace Orvalis {

/// The rules of local time. They are read from any thread.
class TimeZone {
 public:
  virtual ~TimeZone() = default;

  /// How far local time is ahead of UTC at that instant.
  virtual TimeSpan OffsetAt(DateTime utc) const = 0;

  /// The same for a reading of the local clock. A reading that a change of the clocks skips or repeats is taken as
  /// standard time.
  TimeSpan OffsetOfLocal(DateTime local) const;
};

/// The device's zone, with offsets in whole minutes.
std::shared_ptr<TimeZone> SystemTimeZone();

}  // namespace Orvalis
