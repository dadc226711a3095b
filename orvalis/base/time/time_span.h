#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <limits>

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"

namespace Orvalis {

/// A signed duration in ticks of 100 ns. Whatever would overflow throws `ArgumentOutOfRangeError`.
class ORVALIS_API TimeSpan {
 public:
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

  using Duration = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;

  constexpr TimeSpan() = default;

  /// Lets `500ms` stand for a span.
  template <class Rep, class Period>
  constexpr TimeSpan(std::chrono::duration<Rep, Period> duration)
      : ticks_(std::chrono::duration_cast<Duration>(duration).count()) {}

  static constexpr TimeSpan FromTicks(std::int64_t ticks) { return Duration(ticks); }
  static constexpr TimeSpan FromMilliseconds(auto count) { return Of(count, kTicksPerMillisecond); }
  static constexpr TimeSpan FromSeconds(auto count) { return Of(count, kTicksPerSecond); }
  static constexpr TimeSpan FromMinutes(auto count) { return Of(count, kTicksPerMinute); }
  static constexpr TimeSpan FromHours(auto count) { return Of(count, kTicksPerHour); }
  static constexpr TimeSpan FromDays(auto count) { return Of(count, kTicksPerDay); }
  static constexpr TimeSpan Max() { return FromTicks(std::numeric_limits<std::int64_t>::max()); }

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr Duration ToDuration() const { return Duration(ticks_); }

  /// Whole components, each with the span's sign.
  constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }

  constexpr double TotalMilliseconds() const { return In(kTicksPerMillisecond); }
  constexpr double TotalSeconds() const { return In(kTicksPerSecond); }
  constexpr double TotalMinutes() const { return In(kTicksPerMinute); }
  constexpr double TotalDays() const { return In(kTicksPerDay); }

  constexpr auto operator<=>(const TimeSpan&) const = default;

  friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) {
    if (__builtin_add_overflow(a.ticks_, b.ticks_, &a.ticks_)) Overflow();
    return a;
  }
  friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) {
    if (__builtin_sub_overflow(a.ticks_, b.ticks_, &a.ticks_)) Overflow();
    return a;
  }
  constexpr TimeSpan operator-() const { return TimeSpan() - *this; }
  constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

 private:
  [[noreturn]] static void Overflow() { throw ArgumentOutOfRangeError("The time span is too long."); }

  static constexpr TimeSpan Of(std::integral auto count, std::int64_t unit) {
    std::int64_t ticks = 0;
    if (__builtin_mul_overflow(count, unit, &ticks)) Overflow();
    return FromTicks(ticks);
  }
  static constexpr TimeSpan Of(std::floating_point auto count, std::int64_t unit) {
    const double ticks = static_cast<double>(count) * static_cast<double>(unit);
    if (!(ticks > -0x1p63 && ticks < 0x1p63)) Overflow();
    return FromTicks(static_cast<std::int64_t>(ticks + (ticks < 0 ? -0.5 : 0.5)));
  }
  constexpr double In(std::int64_t unit) const { return static_cast<double>(ticks_) / static_cast<double>(unit); }

  std::int64_t ticks_ = 0;
};

}  // namespace Orvalis
