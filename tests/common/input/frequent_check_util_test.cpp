#include "orvalis/common/input/frequent_check_util.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "orvalis/common/storage/data_helper.h"
#include "tests/support/test_hub.h"

namespace Orvalis::Common {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using Limiter = Services::Accounts::Utils::FrequentCheckUtil;

constexpr FrequentCheckResult kAllowed;
constexpr FrequentCheckResult LockedFor(float seconds) { return {true, seconds}; }

class ClickLimit : public testing::Test {
 protected:
  ClickLimit() { Start(); }

  static void Start() {
    test::InstallServiceCoreAgents();
    Limiter::FreshFreezeTime("Login", 5, 0.5, 5000, 2, 6);
  }

  FrequentCheckResult ClickAfter(TimeSpan pause) {
    hub.Clock().Advance(pause);
    return Limiter::CheckFrequent("Login");
  }

  static std::string Stored() { return DataOf<AccountFamily>().GetString("FrequentCheckCache_Login"); }

  test::TestHub hub;
};

TEST_F(ClickLimit, LocksForLongerEachTimeAndJudgesByTheHistoryAlone) {
  EXPECT_EQ(Limiter::GetUnFreezeTime("Login"), std::nullopt);
  EXPECT_EQ(ClickAfter(0s), kAllowed);
  EXPECT_EQ(Limiter::GetUnFreezeTime("Login"), DateTime::Now() + 5s);
  EXPECT_EQ(ClickAfter(1s), kAllowed);
  EXPECT_EQ(ClickAfter(1s), LockedFor(5));
  EXPECT_EQ(Stored(), R"(["2024-03-04T12:00:01+08:00","2024-03-04T12:00:02+08:00"])");

  EXPECT_EQ(ClickAfter(1s), LockedFor(5.5));
  EXPECT_EQ(Limiter::GetUnFreezeTime("Login"), DateTime::Now() + 5500ms);
  EXPECT_EQ(ClickAfter(4001ms), kAllowed);
  EXPECT_EQ(Limiter::GetFreezeTime("Login"), 6);
}

TEST_F(ClickLimit, StillLocksAfterARestartWithTheFreezeReset) {
  for (int click = 0; click < 3; ++click) ClickAfter(100ms);
  EXPECT_EQ(ClickAfter(100ms), LockedFor(5.5));

  hub.Restart();
  Start();
  EXPECT_EQ(Limiter::GetUnFreezeTime("Login"), std::nullopt);
  EXPECT_EQ(ClickAfter(1s), LockedFor(5));

  Limiter::GetDateCache("Login").clear();
  EXPECT_EQ(ClickAfter(0s), kAllowed);
}

TEST_F(ClickLimit, CountsWaitsOnAClockThatOnlyGoesForwardAndIsNotLockedByALaterCalendar) {
  for (int click = 0; click < 3; ++click) ClickAfter(100ms);
  // The player sets the clock back a day: the freeze still ends when it would have, and the stored clicks of a later
  // time lock nothing after a restart.
  hub.Clock().SetUtcNow(DateTime::UtcNow().AddDays(-1));
  EXPECT_EQ(Limiter::GetUnFreezeTime("Login"), DateTime::Now() + 5s);
  hub.Clock().Advance(2s);
  EXPECT_EQ(Limiter::GetUnFreezeTime("Login"), DateTime::Now() + 3s);

  hub.Restart();
  Start();
  EXPECT_EQ(ClickAfter(1s), kAllowed);
  EXPECT_EQ(Stored().find("2024-03-04"), std::string::npos) << Stored();
}

// The code limit's minute: once its countdown, on the clock that only goes forward, has run out, the next code goes,
// however the calendar was set back meanwhile.
TEST_F(ClickLimit, AWaitThatHasRunOutLocksNothingAfterTheCalendarWasSetBackALittle) {
  Limiter::FreshFreezeTime("Code", 60, 0, 60'000, 1, 6);
  EXPECT_EQ(Limiter::CheckFrequent("Code"), kAllowed);
  hub.Clock().SetUtcNow(DateTime::UtcNow().AddSeconds(-30));
  hub.Clock().Advance(61s);
  ASSERT_LE(Limiter::GetUnFreezeTime("Code"), DateTime::Now()) << "The countdown has ended.";
  EXPECT_EQ(Limiter::CheckFrequent("Code"), kAllowed);
}

TEST_F(ClickLimit, CutsTheHistoryOnlyBeyondTwiceTheCacheCount) {
  for (int click = 0; click < 12; ++click) EXPECT_EQ(ClickAfter(10s), kAllowed);
  EXPECT_EQ(Limiter::GetDateCache("Login").size(), 12u);
  ClickAfter(10s);
  EXPECT_EQ(Limiter::GetDateCache("Login").size(), 6u);
  EXPECT_EQ(Limiter::GetDateCache("Login").back(), DateTime::Now());
}

TEST_F(ClickLimit, ReplacesAnUnreadableHistory) {
  DataOf<AccountFamily>().SetString("FrequentCheckCache_Login", R"(["2024-03-04T12:00:00+08:00","soon"])");
  EXPECT_EQ(ClickAfter(1s), kAllowed);
  EXPECT_EQ(Stored(), R"(["2024-03-04T12:00:01+08:00"])");
}

TEST_F(ClickLimit, OfOneFamilyIsUnknownToTheOther) {
  EXPECT_THROW(Utils::FrequentCheckUtil::CheckFrequent("Login"), KeyNotFoundError);
  EXPECT_EQ(Utils::FrequentCheckUtil::GetDateCache("Login").size(), 1u);
  EXPECT_THAT(Limiter::GetDateCache("Login"), ElementsAre());
}

TEST_F(ClickLimit, AnchorsEachWindowAtItsFirstTime) {
  using Seconds = std::vector<std::int64_t>;
  EXPECT_THAT(Limiter::Throttle(Seconds{100, 105, 90, 106, 111, 112}, 5000),
              ElementsAre(Seconds{100, 105, 90}, Seconds{106, 111}, Seconds{112}));
  EXPECT_THAT(Limiter::Throttle(Limiter::History(), 5000), ElementsAre(ElementsAre()));
  EXPECT_EQ(Limiter::TakeLast(Seconds{1, 2}, 3), (Seconds{1, 2}));
  EXPECT_EQ(Limiter::TakeLast(Seconds{1, 2}, -1), Seconds());
}

}  // namespace
}  // namespace Orvalis::Common
