#pragma once

#include <memory>

#include "orvalis/base/api.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/base/time/time_span.h"

namespace Orvalis {

/// Where the time comes from. It is read from any thread.
class ORVALIS_API Clock {
 public:
  virtual ~Clock() = default;

  /// The wall clock, which the player can set.
  virtual DateTime UtcNow() const = 0;

  /// The time since the clock was made. It never runs backwards.
  virtual TimeSpan Elapsed() const = 0;
};

/// A new clock that reads the device's.
ORVALIS_API std::shared_ptr<Clock> SystemClock();

}  // namespace Orvalis
