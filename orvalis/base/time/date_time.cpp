/*
 * Does the calendar work of the date types: checking fields, splitting a time into year, month and
 * day, and moving by months. A DateTime is handled as a distance from the Unix epoch, which
 * std::chrono's calendar turns into dates and back. The throwing constructors delegate to the
 * TryCreate functions, so both ways of making a value apply the same checks. DateTimeOffset pairs
 * a clock time with its offset and goes through UTC for Unix time.
 */
#include "orvalis/base/time/date_time.h"

#include <algorithm>
#include <chrono>

namespace Orvalis {
namespace {

namespace chrono = std::chrono;

constexpr int kLastYear = 9999;

constexpr bool InRange(std::int64_t value, std::int64_t lowest, std::int64_t highest) {
  return value >= lowest && value <= highest;
}

constexpr bool IsMonth(int year, int month) { return InRange(year, 1, kLastYear) && InRange(month, 1, 12); }

chrono::sys_days DayOf(DateTime time) {
  // Floors rather than truncates, so times before 1970 land on their own day: an hour before the
  // epoch is day -1, not day 0.
  return chrono::sys_days(chrono::floor<chrono::days>((time - DateTime::UnixEpoch()).ToDuration()));
}

chrono::year_month_day CalendarDateOf(DateTime time) { return DayOf(time); }

template <class T>
T OrThrow(const std::optional<T>& value, const char* message) {
  if (!value) throw ArgumentOutOfRangeError(message);
  return *value;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(OrThrow(TryCreate(year, month, day, hour, minute, second, kind), "There is no such date or time.")) {}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind) {
  // IsMonth has to come first, since DaysInMonth throws for a month that does not exist and this
  // function must not.
  if (!IsMonth(year, month) || !InRange(day, 1, DaysInMonth(year, month))) return std::nullopt;
  if (!InRange(hour, 0, 23) || !InRange(minute, 0, 59) || !InRange(second, 0, 59)) return std::nullopt;
  const chrono::sys_days date = chrono::year(year) / month / day;
  return UnixEpoch().WithKind(kind) + date.time_since_epoch() + chrono::seconds((hour * 60 + minute) * 60 + second);
}

int DateTime::DaysInMonth(int year, int month) {
  if (!IsMonth(year, month)) throw ArgumentOutOfRangeError("There is no such month.");
  // The calendar knows leap years: February 2024 gives 29.
  return static_cast<int>(unsigned{(chrono::year(year) / month / chrono::last).day()});
}

int DateTime::Year() const { return int{CalendarDateOf(*this).year()}; }
int DateTime::Month() const { return static_cast<int>(unsigned{CalendarDateOf(*this).month()}); }
int DateTime::Day() const { return static_cast<int>(unsigned{CalendarDateOf(*this).day()}); }
// c_encoding counts from Sunday as 0, so DayOfWeek has to number its days the same way.
DayOfWeek DateTime::Weekday() const { return static_cast<DayOfWeek>(chrono::weekday(DayOf(*this)).c_encoding()); }

DateTime DateTime::AddMonths(std::int64_t count) const {
  // Any count beyond this leaves the range as well, so clamping only keeps the sum from overflowing.
  constexpr std::int64_t kAllMonths = std::int64_t{kLastYear} * 12;
  // Counts months from year 0 with January as 0, so that division gives the year and the remainder
  // the month.
  const int months = Year() * 12 + Month() - 1 + static_cast<int>(std::clamp(count, -kAllMonths, kAllMonths));
  const int year = months / 12;
  const int month = months % 12 + 1;
  // A day the new month lacks becomes its last: January 31, 2024 plus one month is February 29. A
  // year outside 1 to 9999 makes DaysInMonth throw.
  return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))).WithKind(kind_) + TimeOfDay();
}

// The lower bound is never above zero and the upper never below, so the sum stops at Min or Max
// instead of leaving the range.
DateTime DateTime::AddClamped(TimeSpan span) const { return *this + std::clamp(span, Min() - *this, Max() - *this); }

DateTimeOffset::DateTimeOffset(DateTime clockTime, TimeSpan offset)
    : DateTimeOffset(OrThrow(TryCreate(clockTime, offset), "The offset or the instant is out of range.")) {}

std::optional<DateTimeOffset> DateTimeOffset::TryCreate(DateTime clockTime, TimeSpan offset) {
  // Whole minutes only, which is as fine as the "+hh:mm" text can show.
  if (offset < -kMaxOffset || offset > kMaxOffset || offset.Ticks() % TimeSpan::kTicksPerMinute != 0) {
    return std::nullopt;
  }
  // Compared as plain ticks, so no DateTime out of range is formed. Midnight on January 1 of year
  // 1 at +01:00 is refused, as its instant would be an hour too early.
  if (!InRange(clockTime.Ticks() - offset.Ticks(), 0, DateTime::Max().Ticks())) return std::nullopt;
  DateTimeOffset time;
  // The offset already fixes the instant, so the kind passed in is dropped.
  time.clockTime_ = clockTime.WithKind(DateTimeKind::Unspecified);
  time.offset_ = offset;
  return time;
}

DateTimeOffset DateTimeOffset::FromUnixTimeSeconds(std::int64_t seconds) {
  return {DateTime::UnixEpoch().AddSeconds(seconds), TimeSpan()};
}

DateTimeOffset DateTimeOffset::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
  return {DateTime::UnixEpoch().AddMilliseconds(milliseconds), TimeSpan()};
}

std::int64_t DateTimeOffset::ToUnixTimeSeconds() const {
  // Rounds towards the past, so half a second before the epoch is -1, not 0.
  return chrono::floor<chrono::seconds>((UtcDateTime() - DateTime::UnixEpoch()).ToDuration()).count();
}

std::int64_t DateTimeOffset::ToUnixTimeMilliseconds() const {
  return chrono::floor<chrono::milliseconds>((UtcDateTime() - DateTime::UnixEpoch()).ToDuration()).count();
}

}  // namespace Orvalis
