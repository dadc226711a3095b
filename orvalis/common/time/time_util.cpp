/*
 * Converts between Unix seconds, day numbers and `DateTime`, and puts time spans into words.
 * `ToDateTime` and `Unix` must share `LocalEpoch`, and the day functions `StartDay`, or a value
 * would not survive the way there and back. Short texts name only the largest unit; readable ones
 * join days, hours and minutes.
 */
#include "orvalis/common/time/time_util.h"

#include <algorithm>

#include "orvalis/base/error.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/format.h"
#include "orvalis/base/text/number.h"

namespace Orvalis::Utils {
namespace {

// In a zone that was eight hours ahead in 1970 this is 08:00 on 1 January, and 60 Unix seconds
// become 08:01.
DateTime LocalEpoch() { return DateTime::UnixEpoch().ToLocalTime(); }
DateTime StartDay() { return {2000, 1, 1}; }

const char* UnitText(TimeUnit unit) {
  switch (unit) {
    case TimeUnit::Millsecond:
      return "毫秒";
    case TimeUnit::Second:
      return "秒";
    case TimeUnit::Hour:
      return "小时";
    case TimeUnit::Day:
      return "日";
    case TimeUnit::Month:
      return "月";
    case TimeUnit::Year:
      return "年";
    default:
      return "分钟";
  }
}

std::string UnlessZero(int count, const std::string& unit) { return count == 0 ? "" : text::Format(unit, count); }

}  // namespace

DateTime TimeUtil::ToDateTime(std::int64_t unixSeconds) { return LocalEpoch().AddSeconds(unixSeconds); }

std::optional<DateTime> TimeUtil::TryToDateTime(std::int64_t unixSeconds) {
  try {
    return ToDateTime(unixSeconds);
  } catch (const ArgumentOutOfRangeError&) {
    return std::nullopt;
  }
}

std::int64_t TimeUtil::Unix(DateTime dateTime) { return (dateTime - LocalEpoch()).Ticks() / TimeSpan::kTicksPerSecond; }

DateTime TimeUtil::Add2000_01_01Day(std::int32_t dayIndex) { return StartDay().AddDays(dayIndex); }

// Noon on 31 December 1999 gives 0, just as 1 January 2000 does, because half a day before the
// start truncates to zero.
std::int32_t TimeUtil::Subtract2000_01_01Day(DateTime dateTime) { return (dateTime - StartDay()).Days(); }

std::int32_t TimeUtil::Subtract2000_01_01Day(std::int64_t unixSeconds) {
  return Subtract2000_01_01Day(ToDateTime(unixSeconds));
}

// The largest unit is tried first and the rest is dropped: 25 hours give one day, 90 minutes one
// hour.
TimeUtil::UnitCount TimeUtil::GetTimeMaxUnitFromDay2Minute(TimeSpan timeSpan) {
  if (timeSpan <= TimeSpan()) return {TimeUnit::Invalid, 0};
  if (timeSpan.Days() > 0) return {TimeUnit::Day, timeSpan.Days()};
  if (timeSpan.Hours() > 0) return {TimeUnit::Hour, timeSpan.Hours()};
  // A positive span of 20 seconds has 0 whole minutes and is raised to 1.
  return {TimeUnit::Minute, std::max(timeSpan.Minutes(), 1)};
}

TimeUtil::UnitCount TimeUtil::GetTimeMaxUnitFromDay2Minute(std::int32_t resetSeconds) {
  return GetTimeMaxUnitFromDay2Minute(TimeSpan::FromSeconds(resetSeconds));
}

std::string TimeUtil::GetTimeMaxUnitFromDay2MinuteStr(std::int64_t resetSeconds) {
  return GetUnitStr(GetTimeMaxUnitFromDay2Minute(TimeSpan::FromSeconds(resetSeconds)));
}

std::string TimeUtil::GetUnitStr(UnitCount unixDat) { return std::to_string(unixDat.second) + UnitText(unixDat.first); }

// 365.25 days average out the leap years: 7305 days read "20", and so do 7159, about 19.6 years.
std::string TimeUtil::ToReadableAgeString(TimeSpan span) { return text::FormatFixed(span.Days() / 365.25, 0); }

std::string TimeUtil::ToReadableString(TimeSpan span) { return ToReadableString(span, ReadableUnits()); }

std::string TimeUtil::ToReadableString(TimeSpan span, const ReadableUnits& units) {
  // Five minutes 31 seconds read as 6 minutes, five minutes 30 as 5. With no whole minute nothing
  // is rounded, so 45 seconds stay seconds, and after a full hour they are dropped.
  const bool roundsUp = span.Minutes() > 0 && span.Seconds() > 30;
  const std::string readable = UnlessZero(span.Days(), units.Days) + UnlessZero(span.Hours(), units.Hours) +
                               UnlessZero(span.Minutes() + (roundsUp ? 1 : 0), units.Minutes);
  // Seconds appear only if days, hours and minutes are all zero, so an empty span reads "0秒".
  return std::string(text::TrimAscii(readable.empty() ? text::Format(units.Seconds, span.Seconds()) : readable));
}

}  // namespace Orvalis::Utils
