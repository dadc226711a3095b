/*
 * Checks calendar arithmetic, range limits, offsets and conversion between local time and UTC.
 * Values at the very ends of the range recur, because there a conversion or a sum can overflow.
 * The local time test sets the runtime's clock, while the system zone test changes the process's
 * TZ variable and must restore it.
 */
#include "orvalis/base/time/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "orvalis/base/scope_exit.h"
#include "tests/support/test_runtime.h"

namespace Orvalis {
namespace {

using namespace std::chrono_literals;

TEST(DateTime, FollowsTheCalendarFromTheFirstYearToTheLast) {
  const DateTime leapDay(2024, 2, 29, 13, 5, 9);
  EXPECT_EQ(leapDay.Ticks(), 63'844'808'709 * TimeSpan::kTicksPerSecond);
  EXPECT_EQ(leapDay.Weekday(), DayOfWeek::Thursday);
  EXPECT_EQ(leapDay.Date(), DateTime(2024, 2, 29));
  // 2006 has no 29 February, so the day is cut to the 28th. Eleven months on, January 2025 has a
  // 29th and the day stays.
  EXPECT_EQ(leapDay.AddYears(-18), DateTime(2006, 2, 28, 13, 5, 9));
  EXPECT_EQ(leapDay.AddMonths(11), DateTime(2025, 1, 29, 13, 5, 9));
  EXPECT_EQ(DateTime(1, 1, 1), DateTime::Min());
  // Midnight less one tick, plus two half days, is the last tick of 9999-12-31.
  EXPECT_EQ(DateTime(9999, 12, 31).AddTicks(-1).AddDays(0.5) + 12h, DateTime::Max());
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59).Day(), 31);
}

TEST(DateTime, RefusesToLeaveTheRange) {
  EXPECT_THROW(DateTime(1900, 2, 29), ArgumentOutOfRangeError);
  // 257 would become month 1 if it were narrowed to eight bits before the range check.
  EXPECT_THROW(DateTime(2024, 257, 1), ArgumentOutOfRangeError);
  EXPECT_THROW(DateTime::Max().AddTicks(1), ArgumentOutOfRangeError);
  EXPECT_THROW(DateTime::Max() + TimeSpan::Max(), ArgumentOutOfRangeError);
  EXPECT_THROW(DateTime::Min().AddMonths(-1), ArgumentOutOfRangeError);
  EXPECT_THROW(DateTime::Min().AddYears(INT32_MAX), ArgumentOutOfRangeError);
  EXPECT_THROW(DateTime::UnixEpoch().AddSeconds(INT64_MIN), ArgumentOutOfRangeError);
  // Midnight of the first day at +08:00 is 16:00 UTC on the day before, outside the range. The
  // next line fails because 90 seconds is no whole number of minutes.
  EXPECT_THROW(DateTimeOffset(DateTime::Min(), 8h), ArgumentOutOfRangeError);
  EXPECT_THROW(DateTimeOffset(DateTime::UnixEpoch(), 90s), ArgumentOutOfRangeError);
}

TEST(DateTimeOffset, IsAnInstantWhateverItsOffset) {
  const DateTimeOffset beijing(DateTime(2024, 2, 29, 21, 5, 9), 8h);
  EXPECT_EQ(beijing, DateTimeOffset::FromUnixTimeSeconds(1'709'211'909));
  // Instants are compared, not clock readings: 21:05 at +08:00 is 13:05 UTC, before 14:00.
  EXPECT_LT(beijing, DateTimeOffset(DateTime(2024, 2, 29, 14, 0, 0), 0h));
  EXPECT_EQ(beijing.ToOffset(-5h).ClockTime(), DateTime(2024, 2, 29, 8, 5, 9));
  EXPECT_EQ(beijing.ToUnixTimeMilliseconds(), 1'709'211'909'000);
  // One millisecond before the epoch rounds down to second -1, not towards zero.
  EXPECT_EQ(DateTimeOffset::FromUnixTimeMilliseconds(-1).ToUnixTimeSeconds(), -1);
}

TEST(LocalTime, ComesFromTheRuntimeAndConvertsOnlyOnce) {
  test::TestRuntime runtime;
  runtime.Clock().SetUtcNow(DateTime(2024, 12, 31, 20, 0, 0));

  EXPECT_EQ(DateTime::Now().ToLocalTime(), DateTime(2025, 1, 1, 4, 0, 0));
  EXPECT_EQ(DateTime::Now().ToUniversalTime().ToUniversalTime(), DateTime::UtcNow());
  EXPECT_EQ(DateTimeOffset::Now().ToIsoString(), "2025-01-01T04:00:00+08:00");
  EXPECT_EQ(DateTimeOffset(DateTime::Now()), DateTimeOffset::UtcNow());
  // Eight hours more or less would leave the range, so the conversion stops at its end.
  EXPECT_EQ(DateTime::Max().ToLocalTime(), DateTime::Max());
  EXPECT_EQ(DateTime::Min().ToUniversalTime(), DateTime::Min());
}

TEST(SystemTimeZone, FollowsSummerTimeAndTakesUnclearReadingsAsStandardTime) {
  const ScopeExit restore([] { unsetenv("TZ"); });
  // What a zone made before the change answered for an instant must not outlive it.
  setenv("TZ", "UTC0", 1);
  EXPECT_EQ(SystemTimeZone()->OffsetAt(DateTime(2024, 3, 10, 6, 59, 59)), 0h);
  // Standard time is UTC-5; summer time runs from the second Sunday in March to the first in
  // November, changing at 02:00. In 2024 it starts on 10 March at 07:00 UTC.
  setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
  const auto zone = SystemTimeZone();

  EXPECT_EQ(zone->OffsetAt(DateTime(2024, 3, 10, 6, 59, 59)), -5h);
  EXPECT_EQ(zone->OffsetAt(DateTime(2024, 3, 10, 7, 0, 0)), -4h);
  // 02:30 on 10 March is skipped and 01:30 on 3 November comes twice; both take the standard
  // offset, -5h.
  const std::pair<DateTime, TimeSpan> readings[] = {
      {{2024, 3, 10, 1, 59}, -5h}, {{2024, 3, 10, 2, 30}, -5h}, {{2024, 3, 10, 3, 0}, -4h}, {{2024, 11, 3, 0, 59}, -4h},
      {{2024, 11, 3, 1, 30}, -5h}, {{2024, 11, 3, 2, 0}, -5h},  {DateTime::Max(), -5h}};
  for (const auto& [local, offset] : readings) EXPECT_EQ(zone->OffsetOfLocal(local), offset) << local.ToString();
}

}  // namespace
}  // namespace Orvalis
