/*
 * Asks the child, adult and visitor strategies whether a player may play or pay, and compares the
 * verdict's permission, message and remainder with expected values. A test first shapes the shared
 * state that the strategies read: the hub's rule record, the player's birth time, the module's
 * clock and the stored pay and play totals. Little of this is passed as an argument, so it has to
 * be in place before the call. Play reports leave through the installed agent port, where a
 * recording agent keeps them for comparison.
 */
#include "orvalis/realname/rules/play_time_purchase_strategy.h"

#include <gmock/gmock.h>

#include "orvalis/common/storage/data_helper.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/realname/records/play_time_purchase_data.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "orvalis/realname/rules/internal/agent_port.h"
#include "tests/realname/real_name_fixture.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using RealName::IAgentPort;
using RealName::RealNameResult;
using RealName::PlayerData::PlayerBirthNameData;
using RealName::PlayerData::PlayTimePurchaseData;
using RealName::PlayTimePurchaseStrategy::AdultStrategy;
using RealName::PlayTimePurchaseStrategy::Children20210901Strategy;
using RealName::PlayTimePurchaseStrategy::PlayVerdict;
using RealName::PlayTimePurchaseStrategy::PurchaseVerdict;
using RealName::PlayTimePurchaseStrategy::VisitorStrategy;
using RealName::Sundry::AccountFrom;
using RealName::Sundry::RealNameSundry;
using Utils::TimeUtil;

constexpr const char* kNewLimit = "根据国家新闻出版署";

// Completes at once without a server and keeps the reported day, play time and amount, so a test
// can compare both the number of reports and their content.
struct ReportingAgent : IAgentPort {
  Task<RealNameResult> SetOrvalisRealNameInfo(std::string, std::string, AccountFrom, std::string,
                                              std::shared_ptr<PlayerBirthNameData>, bool, Net::ErrorCallback) override {
    co_return RealNameResult{};
  }
  void SolveCopy() override {}
  Task<> SetPlayedTime(std::int32_t date, std::int32_t playedTime, float amount, Net::ErrorCallback) override {
    reports.emplace_back(date, playedTime, amount);
    co_return;
  }

  std::vector<std::tuple<std::int32_t, std::int32_t, float>> reports;
};

struct Limits : Test {
  Limits() {
    // The strategies reach the agent through this port and not through a parameter, so it has to
    // be installed before a test asks them.
    IAgentPort::Install(agent);
    realName.Rules().UseMaxCacheAge = false;
  }

  /// A verified player who is `age` on the module's clock.
  void Aged(int age) {
    const DateTime now = RealNameSundry::Now();
    // 1 January makes the age exact on whatever day of the year the clock shows: age 12 in 2024
    // gives 2012-01-01. The birth time is then fixed, so moving the clock to another year
    // afterwards changes the player's age.
    PlayerBirthNameData::Data()->BirthUnix = TimeUtil::Unix(DateTime(now.Year() - age, 1, 1));
  }

  void WeekendEvenings() {
    auto& rules = realName.Rules();
    rules.IsOpenPlayTimeAddition = true;
    // All four windows cover ages 8 to 18 from 20:00 to 21:00. They differ in weekday and last
    // flag, and Sunday appears with both flag values.
    rules.ChildrenPlayDayLimit = {{8, 18, DayOfWeek::Friday, 20, 21, true},
                                  {8, 18, DayOfWeek::Saturday, 20, 21, true},
                                  {8, 18, DayOfWeek::Sunday, 20, 21, true},
                                  {8, 18, DayOfWeek::Sunday, 20, 21, false}};
  }

  // Declared first, so the hub exists before the agent and the strategy are built and is destroyed
  // after them.
  RealNameHub realName;
  std::shared_ptr<ReportingAgent> agent = std::make_shared<ReportingAgent>();
  Children20210901Strategy child;
};

// At 12, 180 + 20 reaches the monthly 200 exactly and passes, 180 + 30 = 210 exceeds it, and 60
// breaks the single limit of 50 with nothing paid yet. At 17, 400 - 99.5 is 300.5 and the verdict
// reports 300. At 18 no minors' band applies, and the refusal carries an empty message.
TEST_F(Limits, MinorsPayWithinTheirAgesBands) {
  // Has to come before Aged, which takes the year from this clock.
  RealNameSundry::SetNow(DateTime(2024, 3, 15, 12, 0, 0));
  const struct {
    int Age;
    float Paid, Price;
    bool Allowed;
    std::string Message;
    float Remain;
  } cases[] = {
      {7, 0, 6, false, "根据国家相关规定，未满8周岁的用户不能充值。请合理安排，适度消费。", 0},
      {12, 180, 20, true, "可支付", 0},
      {12, 180, 30, false,
       "根据国家相关规定，8周岁以上未满16周岁的用户，单次充值金额不得超过50元人民币，每月充值金额累计不得超过200元人民"
       "币。请合理安排，适度消费。",
       0},
      {12, 0, 60, false,
       "根据国家相关规定，8周岁以上未满16周岁的用户，单次充值金额不得超过50元人民币，每月充值金额累计不得超过200元人民"
       "币。请合理安排，适度消费。",
       0},
      {17, 0, 99.5F, true, "可支付", 300},
      {18, 0, 1, false, "", 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::to_string(row.Age) + " pays " + std::to_string(row.Price));
    Aged(row.Age);
    PlayTimePurchaseData::SetMonthPay(row.Paid, 0);
    const PurchaseVerdict verdict = child.CanPurchase(row.Price);
    EXPECT_EQ(verdict.Allowed, row.Allowed);
    EXPECT_EQ(verdict.Message, row.Message);
    EXPECT_EQ(verdict.Remain, row.Remain);
  }
}

// Earlier settings stay in force while the next one is added, so the changing message shows the
// precedence: the ban on minors' payments beats a pending verification, which beats the bands.
TEST_F(Limits, SwitchesAndPendingRefuseMinorsBeforeTheBands) {
  Aged(12);
  // Index 1 is the band from 8 to 16. Once it is disabled, a twelve-year-old may pay 1000 without
  // any limit.
  realName.Rules().ChildrenPurchaseLimit[1].enable = false;
  EXPECT_EQ(child.CanPurchase(1000).Remain, PurchaseVerdict::kNoLimit);
  PlayerBirthNameData::Data()->PendingData.isPending = true;
  EXPECT_EQ(child.CanPurchase(1).Message, "当前实名中，请耐心等待实名结果后再进行充值。");
  realName.Rules().CanChildrenPay = false;
  EXPECT_EQ(child.CanPurchase(1).Message, "未成年人不可进行充值");
}

// Friday 8 March at 20:15 leaves 45 minutes, 45 * 60 = 2700 seconds, and 21:00 itself is already
// outside the window. Wednesday 6 March has no window. The make-up workday is refused although
// Sunday is listed, and the holiday is open at 20:30 with 1800 seconds left.
TEST_F(Limits, MinorsPlayInsideTheirWindowsOnly) {
  WeekendEvenings();
  Aged(12);
  const struct {
    DateTime Now;
    bool Allowed;
    std::int64_t Left;
  } cases[] = {
      {DateTime(2024, 3, 8, 20, 15, 0), true, 2700},
      {DateTime(2024, 3, 8, 21, 0, 0), false, 0},
      {DateTime(2024, 3, 6, 20, 30, 0), false, 0},
      // A make-up workday on a Sunday, and a holiday on a Tuesday.
      {DateTime(2023, 6, 25, 20, 30, 0), false, 0},
      {DateTime(2023, 6, 22, 20, 30, 0), true, 1800},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Now.ToIsoString());
    RealNameSundry::SetNow(row.Now);
    // With an empty argument the strategy judges by the module's clock, which is all that changes
    // between the rows.
    const PlayVerdict verdict = child.CanPlay({});
    EXPECT_EQ(verdict.Allowed, row.Allowed);
    EXPECT_EQ(verdict.RemainSeconds, row.Left);
    // The allowed message still holds its {0} placeholder, so filling in the remaining time is
    // left to the caller.
    EXPECT_THAT(verdict.Message, row.Allowed ? HasSubstr("剩余时间{0}") : HasSubstr(kNewLimit));
  }
}

// An empty window list means no play at all, even on a Friday evening, and not unlimited play.
// Switching LimitChildrenPlay off is what lifts the limit.
TEST_F(Limits, WithoutWindowsAMinorNeverPlaysUnlessTheLimitIsOff) {
  realName.Rules().IsOpenPlayTimeAddition = true;
  Aged(12);
  RealNameSundry::SetNow(DateTime(2024, 3, 8, 20, 15, 0));
  EXPECT_FALSE(child.CanPlay({}).Allowed);
  realName.Rules().LimitChildrenPlay = false;
  EXPECT_EQ(child.CanPlay({}).RemainSeconds, PlayVerdict::kNoLimit);
  EXPECT_TRUE(child.CanPlay({}).Allowed);
}

TEST_F(Limits, StrictModeWaitsForTheServersTime) {
  WeekendEvenings();
  Aged(12);
  RealNameSundry::SetNow(DateTime(2024, 3, 8, 20, 15, 0));
  RealNameSundry::SetUseStricMode(true);
  EXPECT_EQ(child.CanPlay({}).Message, "获取服务器数据中，请耐心等待。");
  // The server time equals the clock already set, so the changed answer comes from its presence
  // and not from a different hour.
  RealNameSundry::SetCacheServerTime(DateTime(2024, 3, 8, 20, 15, 0));
  EXPECT_TRUE(child.CanPlay({}).Allowed);

  // A pending verification alone does not stop play; it does so once CanPendingPlay is off as
  // well.
  PlayerBirthNameData::Data()->PendingData.isPending = true;
  EXPECT_TRUE(child.CanPlay({}).Allowed);
  realName.Rules().CanPendingPlay = false;
  EXPECT_EQ(child.CanPlay({}).Message, "当前实名中，请耐心等待实名结果后再进入游戏。");
}

TEST_F(Limits, AskingReportsTheDaysPlayOncePerInterval) {
  WeekendEvenings();
  realName.Rules().ChildrenAdditionUploadData = {true, 5};
  Aged(12);
  const DateTime evening(2024, 3, 8, 20, 0, 0);
  RealNameSundry::SetNow(evening);
  // Nothing has been played yet, so nothing is reported. This ask must not start the interval
  // either, or the one below at the same time would be skipped.
  child.CanPlay({});
  EXPECT_THAT(agent->reports, IsEmpty());

  PlayTimePurchaseData::SetPlayTime(600, evening);
  PlayTimePurchaseData::AddPay(20);
  child.CanPlay({});
  // The asks fall at 20:00, 20:04 and 20:05. With an interval of 5 minutes the first and third
  // report, and both carry the day's totals, 600 and 20, not the increase since the last report.
  child.CanPlay(evening.AddMinutes(4));
  child.CanPlay(evening.AddMinutes(5));
  EXPECT_THAT(agent->reports, ElementsAre(std::tuple(TimeUtil::Subtract2000_01_01Day(evening), 600, 20.0F),
                                          std::tuple(TimeUtil::Subtract2000_01_01Day(evening), 600, 20.0F)));
}

// Else every check of a minor's play would throw from then on.
TEST_F(Limits, AStoredReportTimeThatIsNoTimeCountsAsNone) {
  WeekendEvenings();
  realName.Rules().ChildrenAdditionUploadData = {true, 5};
  Aged(12);
  const DateTime evening(2024, 3, 8, 20, 0, 0);
  RealNameSundry::SetNow(evening);
  PlayTimePurchaseData::SetPlayTime(600, evening);
  // The first text is a number that fits 64 bits but lies far beyond any calendar date; the second
  // is no number. Both read as 0, so CanPlay reports in both passes. Writing the text again in the
  // second pass also replaces whatever time the first report stored.
  for (const char* stored : {"9000000000000000000", "soon"}) {
    Data::DataHelper::Instance().SetString("ChildrenLastReportPlayTimeUnix", stored);
    EXPECT_EQ(Children20210901Strategy::ChildrenLastReportPlayTimeUnix(), 0) << stored;
    child.CanPlay({});
  }
  EXPECT_THAT(agent->reports, SizeIs(2));
}

// A visitor is refused payment from the start, but may play until IsOpenPlayTimeAddition is
// switched on.
TEST_F(Limits, AdultsAndVisitors) {
  AdultStrategy adult;
  VisitorStrategy visitor;
  EXPECT_EQ(adult.CanPurchase(1e6F).Remain, PurchaseVerdict::kNoLimit);
  EXPECT_EQ(adult.CanPlay({}).RemainSeconds, PlayVerdict::kNoLimit);
  EXPECT_TRUE(visitor.CanPlay({}).Allowed);
  EXPECT_EQ(visitor.CanPurchase(1).Message, "请先实名再进行充值");
  realName.Rules().IsOpenPlayTimeAddition = true;
  EXPECT_EQ(visitor.CanPlay({}).Message, "请先实名再进行游戏");
}

}  // namespace
}  // namespace Orvalis::test
