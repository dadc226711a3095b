#pragma once

namespace Orvalis {

class Clock;
class TimeZone;

/// The clock and the zone of the current runtime, for the members of the date types that read them. The runtime
/// defines both, as it owns what they return; they throw as `Runtime::Current` does when there is no runtime.
const Clock& CurrentClock();
const TimeZone& CurrentTimeZone();

}  // namespace Orvalis
