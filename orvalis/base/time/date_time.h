#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/base/time/time_span.h"

namespace Orvalis {

ORVALIS_ENUM(DateTimeKind, std::uint8_t, Unspecified, Utc, Local);
ORVALIS_ENUM(DayOfWeek, std::int32_t, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday);

/// A reading of a clock in the years 1 to 9999, as ticks of 100 ns since the first of them. Comparison and subtraction
/// ignore the kind. Whatever would leave the range, or name no real date, throws `ArgumentOutOfRangeError`.
class ORVALIS_API DateTime {
 public:
  /// 0001-01-01 00:00:00, the same as `Min()`.
  constexpr DateTime() = default;
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  /// Gives nothing where the constructor throws.
  static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                           DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified) {
    if (ticks < 0 || ticks > kMaxTicks) throw ArgumentOutOfRangeError("The date is outside the years 1 to 9999.");
    DateTime time;
    time.ticks_ = ticks;
    time.kind_ = kind;
    return time;
  }
  static constexpr DateTime Min() { return {}; }
  static constexpr DateTime Max() { return FromTicks(kMaxTicks); }
  static constexpr DateTime UnixEpoch() { return FromTicks(kUnixEpochTicks, DateTimeKind::Utc); }

  /// By the clock and zone of the current `Runtime`, as is all local time here.
  static DateTime Now();
  static DateTime UtcNow();

  /// Reads ISO 8601: "2024-03-09", optionally with "T08:05", seconds, a fraction and a zone. "Z" gives a UTC time, an
  /// offset gives that instant in local time, and no zone leaves the kind unspecified.
  static std::optional<DateTime> TryParseIso(std::string_view text);
  /// Also reads what people write: "2024-3-9", "2024/3/9 8:05:00" and "3/9/2024 8:05:00 AM".
  static std::optional<DateTime> TryParse(std::string_view text);
  /// The same, but throws a `FormatError`, which does not repeat the text.
  static DateTime Parse(std::string_view text);

  static int DaysInMonth(int year, int month);

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  /// The same reading under another kind; nothing is converted.
  constexpr DateTime WithKind(DateTimeKind kind) const { return FromTicks(ticks_, kind); }

  int Year() const;
  int Month() const;
  int Day() const;
  DayOfWeek Weekday() const;
  constexpr int Hour() const { return TimeOfDay().Hours(); }
  constexpr int Minute() const { return TimeOfDay().Minutes(); }
  constexpr int Second() const { return TimeOfDay().Seconds(); }

  /// The midnight that began the day.
  constexpr DateTime Date() const { return *this - TimeOfDay(); }
  constexpr TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(ticks_ % TimeSpan::kTicksPerDay); }

  constexpr DateTime AddTicks(std::int64_t count) const { return *this + TimeSpan::FromTicks(count); }
  constexpr DateTime AddMilliseconds(auto count) const { return *this + TimeSpan::FromMilliseconds(count); }
  constexpr DateTime AddSeconds(auto count) const { return *this + TimeSpan::FromSeconds(count); }
  constexpr DateTime AddMinutes(auto count) const { return *this + TimeSpan::FromMinutes(count); }
  constexpr DateTime AddHours(auto count) const { return *this + TimeSpan::FromHours(count); }
  constexpr DateTime AddDays(auto count) const { return *this + TimeSpan::FromDays(count); }
  /// A day that the new month lacks becomes its last day.
  DateTime AddMonths(std::int64_t count) const;
  DateTime AddYears(int count) const { return AddMonths(std::int64_t{count} * 12); }
  /// Stops at `Min()` or `Max()` instead of throwing.
  DateTime AddClamped(TimeSpan span) const;

  /// An unspecified kind is taken to be the one converted from. The result stops at `Min()` or `Max()`.
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;

  /// "3/9/2024 8:05:00 AM"
  std::string ToString() const;
  /// Fills in y, M, d, H, h, m, s (repeated for leading zeros), MMM, ddd (English names), f (one per digit of the
  /// fraction) and tt (AM or PM). Everything else, and what stands in single quotes, is copied. A lone "s" is short for
  /// "yyyy-MM-ddTHH:mm:ss".
  std::string ToString(std::string_view pattern) const;
  /// "2024-03-09T08:05:00", then the fraction if there is one, then "Z" or the local offset as the kind has it.
  std::string ToIsoString() const;

  friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
  friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }
  friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan::FromTicks(a.ticks_ - b.ticks_); }
  friend constexpr DateTime operator+(DateTime time, TimeSpan span) {
    return FromTicks((TimeSpan::FromTicks(time.ticks_) + span).Ticks(), time.kind_);
  }
  friend constexpr DateTime operator-(DateTime time, TimeSpan span) { return time + -span; }
  constexpr DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  constexpr DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

 private:
  static constexpr std::int64_t kUnixEpochTicks = 719'162 * TimeSpan::kTicksPerDay;
  static constexpr std::int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

/// An instant, with the offset from UTC under which it was read. Comparison and subtraction go by the instant alone.
class ORVALIS_API DateTimeOffset {
 public:
  static constexpr TimeSpan kMaxOffset = TimeSpan::FromHours(14);

  /// 0001-01-01 00:00:00 +00:00, the same as `Min()`.
  constexpr DateTimeOffset() = default;

  /// Ignores the reading's kind. Throws `ArgumentOutOfRangeError` unless the offset is whole minutes up to `kMaxOffset`
  /// either way and the instant lies in the years 1 to 9999.
  DateTimeOffset(DateTime clockTime, TimeSpan offset);

  /// A UTC time gets offset zero; any other is taken as local time.
  explicit DateTimeOffset(DateTime time);

  /// Gives nothing where the constructor throws.
  static std::optional<DateTimeOffset> TryCreate(DateTime clockTime, TimeSpan offset);

  static DateTimeOffset Now();
  static DateTimeOffset UtcNow();

  /// Reads what `DateTime::TryParseIso` does and keeps the offset. A text without a zone is UTC.
  static std::optional<DateTimeOffset> TryParseIso(std::string_view text);
  /// Reads the three forms of an HTTP date (RFC 9110).
  static std::optional<DateTimeOffset> TryParseHttp(std::string_view text);

  static DateTimeOffset FromUnixTimeSeconds(std::int64_t seconds);
  static DateTimeOffset FromUnixTimeMilliseconds(std::int64_t milliseconds);
  static constexpr DateTimeOffset Min() { return {}; }
  static DateTimeOffset Max() { return {DateTime::Max(), TimeSpan()}; }

  /// What a clock at that offset reads, of unspecified kind.
  constexpr DateTime ClockTime() const { return clockTime_; }
  constexpr TimeSpan Offset() const { return offset_; }
  constexpr DateTime UtcDateTime() const { return (clockTime_ - offset_).WithKind(DateTimeKind::Utc); }

  /// The same instant under another offset.
  DateTimeOffset ToOffset(TimeSpan offset) const { return {UtcDateTime() + offset, offset}; }

  /// Rounded towards the past.
  std::int64_t ToUnixTimeSeconds() const;
  std::int64_t ToUnixTimeMilliseconds() const;

  /// "3/9/2024 8:05:00 AM +08:00"
  std::string ToString() const;
  /// "2024-03-09T08:05:00+08:00", with the fraction if there is one.
  std::string ToIsoString() const;
  /// "Sat, 09 Mar 2024 00:05:00 GMT"
  std::string ToHttpString() const;

  friend constexpr bool operator==(DateTimeOffset a, DateTimeOffset b) { return a.UtcDateTime() == b.UtcDateTime(); }
  friend constexpr std::strong_ordering operator<=>(DateTimeOffset a, DateTimeOffset b) {
    return a.UtcDateTime() <=> b.UtcDateTime();
  }
  friend constexpr TimeSpan operator-(DateTimeOffset a, DateTimeOffset b) { return a.UtcDateTime() - b.UtcDateTime(); }
  friend DateTimeOffset operator+(DateTimeOffset time, TimeSpan span) { return {time.clockTime_ + span, time.offset_}; }
  friend DateTimeOffset operator-(DateTimeOffset time, TimeSpan span) { return time + -span; }

 private:
  DateTime clockTime_;
  TimeSpan offset_;
};

}  // namespace Orvalis
