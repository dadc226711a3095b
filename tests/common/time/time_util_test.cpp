#include "orvalis/common/time/time_util.h"

#include <gtest/gtest.h>

#include "tests/support/test_runtime.h"

namespace Orvalis::test {
namespace {

using Utils::TimeUtil;

/// UTC+8 at the epoch and UTC+7 today, as in Vietnam.
struct MovedZone : TimeZone {
  TimeSpan OffsetAt(DateTime utc) const override { return utc.Year() < 1975 ? 8h : 7h; }
};

TEST(TimeUtil, CountsUnixSecondsFromTheLocalEpochOf1970) {
  TestRuntime runtime(std::make_shared<ManualClock>(), std::make_shared<MovedZone>());
  const DateTime epoch(1970, 1, 1, 8);
  EXPECT_EQ(TimeUtil::ToDateTime(0), epoch);
  EXPECT_EQ(TimeUtil::Unix(epoch + 1900ms), 1);
  EXPECT_EQ(TimeUtil::Unix(epoch - 1900ms), -1);

  // 2024-03-04 04:00 UTC, when the local clock reads 11:00.
  EXPECT_EQ(TimeUtil::ToDateTime(1'709'524'800), DateTime(2024, 3, 4, 12));
  EXPECT_EQ(TimeUtil::Unix(DateTime::Now()), 1'709'524'800 - 3600);

  EXPECT_THROW(TimeUtil::ToDateTime(1'709'524'800'000), ArgumentOutOfRangeError);
  EXPECT_THROW(TimeUtil::ToDateTime(INT64_MIN), ArgumentOutOfRangeError);
}

TEST(TimeUtil, NumbersAndBoundsDays) {
  TestRuntime runtime;
  EXPECT_EQ(TimeUtil::Subtract2000_01_01Day(DateTime(2000, 1, 2, 12)), 1);
  EXPECT_EQ(TimeUtil::Subtract2000_01_01Day(DateTime(1999, 12, 31, 12)), 0);
  EXPECT_EQ(TimeUtil::Subtract2000_01_01Day(946'742'400), 1);  // Local midnight, 16:00 UTC.
  EXPECT_EQ(TimeUtil::Add2000_01_01Day(60), DateTime(2000, 3, 1));
  EXPECT_EQ(TimeUtil::EndOfDay(DateTime(9999, 12, 31, 5)), DateTime::Max());

  const DateTime day(2024, 3, 4);
  for (const auto& [time, night] : {std::pair{21h + 59min, false}, {22h, true}, {7h + 59min, true}, {8h, false}}) {
    EXPECT_EQ(TimeUtil::AtNight(day + time), night) << time.count();
  }
}

TEST(TimeUtil, WritesDurations) {
  const struct {
    std::int64_t Seconds;
    const char* LargestUnit;
    const char* Readable;
  } cases[] = {
      {0, "0分钟", "0秒"},     {45, "1分钟", "45秒"},     {90, "1分钟", "1分钟"},
      {91, "1分钟", "2分钟"},  {3'645, "1小时", "1小时"}, {7'185, "1小时", "1小时60分钟"},
      {172'805, "2日", "2天"}, {-5, "0分钟", "-5秒"},     {-90'105, "0分钟", "-1天-1小时-1分钟"},
  };
  for (const auto& [seconds, largestUnit, readable] : cases) {
    EXPECT_EQ(TimeUtil::GetTimeMaxUnitFromDay2MinuteStr(seconds), largestUnit) << seconds;
    EXPECT_EQ(TimeUtil::ToReadableString(TimeSpan::FromSeconds(seconds)), readable) << seconds;
  }
  // Units that are words keep a space between them and none at the end.
  const TimeUtil::ReadableUnits words{"{0} d ", "{0} h ", "{0} min ", "{0} s "};
  EXPECT_EQ(TimeUtil::ToReadableString(TimeSpan::FromSeconds(3'700), words), "1 h 2 min");
  EXPECT_EQ(TimeUtil::ToReadableString(TimeSpan::FromSeconds(20), words), "20 s");
  EXPECT_EQ(TimeUtil::ToReadableAgeString(TimeSpan::FromDays(6'391)), "17");
  EXPECT_EQ(TimeUtil::ToReadableAgeString(TimeSpan::FromDays(6'392)), "18");
}

}  // namespace
}  // namespace Orvalis::test
