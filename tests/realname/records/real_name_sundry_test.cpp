/*
 * Checks the helpers shared by the real-name records: the pinnable clock, ages, holidays, the
 * local check of identity numbers, the player's account id and the count of local changes. Most of
 * them are static state, so a test first sets the clock, the rules or the local check and then
 * asks. Identity numbers pass through a form check and then give a birth time, and the account id
 * follows the wrapper and the rules and raises an event when it changes.
 */
#include "orvalis/realname/records/real_name_sundry.h"

#include <gmock/gmock.h>

#include "orvalis/common/time/time_util.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "tests/realname/real_name_fixture.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using RealName::RealNameWrapper;
using RealName::PlayerData::PlayerBirthNameData;
using RealName::Sundry::AccountFrom;
using RealName::Sundry::AccountIdentity;
using RealName::Sundry::RealNameSundry;

// The tests change pins, switches and counts without undoing them, and rely on the new hub that
// each test gets.
struct Sundry : Test {
  RealNameHub realName;
};

TEST_F(Sundry, APinnedTimeStandsStillUntilTheLargestTimeReleasesIt) {
  EXPECT_EQ(RealNameSundry::Now(), DateTime(2024, 3, 4, 12, 0, 0));
  RealNameSundry::SetNow(DateTime(2022, 10, 7, 12, 0, 0));
  // The device clock goes on under the pin, so after the release the time is 12:01 and not the
  // 12:00 from before.
  realName.hub.Advance(1min);
  EXPECT_EQ(RealNameSundry::Now(), DateTime(2022, 10, 7, 12, 0, 0));
  RealNameSundry::SetNow(DateTime::Max());
  EXPECT_EQ(RealNameSundry::Now(), DateTime(2024, 3, 4, 12, 1, 0));
}

TEST_F(Sundry, AgesCountWholeYearsAndTheBirthday) {
  const DateTime birth(2010, 6, 15);
  const struct {
    DateTime Now;
    // The age rises on the birthday itself, from 15 on 14 June to 16 on 15 June. A clock before
    // the birth gives 0 and no negative age.
    int Age;
  } cases[] = {{DateTime(2026, 6, 14), 15}, {DateTime(2026, 6, 15), 16}, {DateTime(2009, 1, 1), 0}};
  for (const auto& row : cases) {
    RealNameSundry::SetNow(row.Now);
    EXPECT_EQ(RealNameSundry::GetAge(birth), row.Age) << row.Now.ToIsoString();
  }
}

TEST_F(Sundry, HolidayPeriodsAreClosedAndComeBeforeMakeUpWorkdays) {
  const struct {
    DateTime Now;
    bool Weekends;
    // Midnight at the end of a period still belongs to it, and one tick later doesn't. 29 January
    // 2022 is a Saturday that is worked, so it is no holiday even with weekends on, while 12
    // February, an ordinary Saturday, follows the switch.
    bool Holiday;
  } cases[] = {
      {DateTime(2022, 10, 7, 12, 0, 0), false, true},
      {DateTime(2022, 10, 8, 0, 0, 0), false, true},
      {DateTime(2022, 10, 8, 12, 0, 0), false, false},
      {DateTime(2022, 1, 4, 0, 0, 0), false, true},
      {DateTime(2022, 1, 4, 0, 0, 0).AddTicks(1), false, false},
      {DateTime(2022, 1, 29, 12, 0, 0), true, false},
      {DateTime(2022, 2, 12, 12, 0, 0), true, true},
      {DateTime(2022, 2, 12, 12, 0, 0), false, false},
  };
  for (const auto& row : cases) {
    realName.Rules().IsWeekendDayAsVocation = row.Weekends;
    RealNameSundry::SetNow(row.Now);
    EXPECT_EQ(RealNameSundry::IsVacation(), row.Holiday) << row.Now.ToIsoString() << " weekends " << row.Weekends;
  }
}

TEST_F(Sundry, WithoutTheLocalCheckEveryNumberPassesAndMayGiveNoDate) {
  // The old text shows that a pass clears the reason and doesn't just leave it alone.
  std::string reason = "stale";
  EXPECT_TRUE(RealNameSundry::CheckIdCardForm("abc", reason));
  EXPECT_EQ(reason, "");
  EXPECT_EQ(RealNameSundry::GetIDCardBirthUnix("abc"), std::pair(true, RealNameSundry::kNoBirthUnix));
  // The birth digits 20101332 name month 13 and day 32. An 18-digit number is still read for its
  // date and fails, while "abc" has no such part and passes without one.
  EXPECT_EQ(RealNameSundry::GetIDCardBirthUnix("110105201013321234"), std::pair(false, RealNameSundry::kNoBirthUnix));
}

TEST_F(Sundry, TheLocalCheckRefusesMalformedNumbersWithoutLoggingThem) {
  RealNameSundry::SetNeedConfirmIdCardLocal(true);
  const struct {
    std::string Id;
    // The player sees only a wrong length or a wrong form; the log names the exact step that
    // failed. The full-width digits make 18 characters but more bytes, and are refused for their
    // form, not their length. The leading minus must not pass as part of a number.
    std::string Reason;
    std::string Logged;
  } cases[] = {
      {ids::kBorn2010June15, "", ""},
      {ids::kBorn1990, "", ""},
      {"11010519900101007", "身份证长度错误", "[实名认证]身份证长度错误"},
      {"110105201006151235", "身份证格式错误", "校验码校验错误"},
      {"1101052010061512a4", "身份证格式错误", "不足17位或者含有非数字符号"},
      {"-11010520100615123", "身份证格式错误", "不足17位或者含有非数字符号"},
      {"１１0105201006151234", "身份证格式错误", "不足17位或者含有非数字符号"},
      {"190105201006151234", "身份证格式错误", "省份代码校验失败"},
      {"1x0105201006151234", "身份证格式错误", "不足17位或者含有非数字符号"},
      {"110105201002301234", "身份证格式错误", "出生日期格式错误"},
      {"110105990101123", "", ""},
      {"110105991301123", "身份证格式错误", "[15位身份证格式校验]出生日期格式错误"},
      {"12345678901234a", "身份证格式错误", "非全数字或者位数不足"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Id);
    // Each row expects exactly one log line, so the lines of the row before have to go first.
    realName.hub.Console().Clear();
    std::string reason;
    EXPECT_EQ(RealNameSundry::CheckIdCardForm(row.Id, reason), row.Reason.empty());
    EXPECT_EQ(reason, row.Reason);
    if (row.Logged.empty()) continue;
    EXPECT_THAT(realName.hub.Console().Infos(), ElementsAre(HasSubstr(row.Logged)));
    // The log may name the failed step but must not hold the number, which is personal data.
    EXPECT_FALSE(realName.hub.Console().Contains(row.Id));
  }
}

TEST_F(Sundry, BirthTimesAreLocalMidnightsAndTwoDigitYearsPivotAtThirty) {
  RealNameSundry::SetNeedConfirmIdCardLocal(true);
  // Local midnight in UTC+8 is 16:00 UTC of the day before.
  EXPECT_EQ(RealNameSundry::GetIDCardBirthUnix("110105990101123"), std::pair(true, std::int64_t{915120000}));
  // Midnight UTC of 15 June 2010 is 1276560000; less the 28800 seconds of UTC+8 it is 1276531200.
  EXPECT_EQ(RealNameSundry::GetIDCardBirthUnix(ids::kBorn2010June15), std::pair(true, std::int64_t{1276531200}));
  // Numbers of 15 digits have a two-digit year: 29 still means 2029, and 30 already 1930.
  EXPECT_EQ(RealNameSundry::GetIDCardBirthUnix("110105290101123").second, Utils::TimeUtil::Unix(DateTime(2029, 1, 1)));
  EXPECT_EQ(RealNameSundry::GetIDCardBirthUnix("110105300101123").second, Utils::TimeUtil::Unix(DateTime(1930, 1, 1)));
}

TEST_F(Sundry, ASwitchOfPlayerIsRaisedOnceAndAFailingHandlerIsOnlyLogged) {
  std::vector<std::pair<AccountIdentity, AccountIdentity>> switches;
  RealNameWrapper::OnSwitchAccount() +=
      [&](AccountIdentity from, AccountIdentity to) { switches.emplace_back(from, to); };
  // The first call only notes the player, as there is none before to switch from, and the second
  // finds the same one.
  EXPECT_EQ(RealNameSundry::AccountId(), (AccountIdentity{AccountFrom::DeviceId, "official_dev-1"}));
  RealNameSundry::AccountId();
  EXPECT_THAT(switches, IsEmpty());

  realName.wrapper->SetUid("1001");
  // Added after SetUid and still called, so the event comes from the next AccountId call and not
  // from the setter. Its exception neither keeps the first handler from running nor the new id
  // from being returned.
  RealNameWrapper::OnSwitchAccount() += [](AccountIdentity, AccountIdentity) { throw std::runtime_error("game"); };
  EXPECT_EQ(RealNameSundry::AccountId(), (AccountIdentity{AccountFrom::OrvalisUid, "1001"}));
  EXPECT_THAT(switches, ElementsAre(Pair(AccountIdentity{AccountFrom::DeviceId, "official_dev-1"},
                                         AccountIdentity{AccountFrom::OrvalisUid, "1001"})));
  EXPECT_THAT(realName.hub.Console().Errors(), ElementsAre(StartsWith("OnSwitchAccount Get Err:")));

  realName.Rules().RealNameInfoFrom = RealName::Config::RealNameInfoFrom::Channel;
  realName.wrapper->SetChannelUid("c-9");
  // The channel's name stands before its uid, so equal uids of two channels give different keys.
  EXPECT_EQ(RealNameSundry::AccountId(), (AccountIdentity{AccountFrom::ChannelUid, "official_c-9"}));
}

TEST_F(Sundry, LocalChangesUseUpTheAllowance) {
  // The remaining changes are worked out from the count and not lowered by one: 7 changes leave 0
  // whatever the record said before. The result stops at 0, as an unsigned 5 - 7 would wrap to a
  // huge allowance.
  RealNameSundry::SetLocalCheckChangedCount(6);
  PlayerBirthNameData::Data()->RemainModifyTimes = 3;
  PlayerBirthNameData::Data()->DataFrom = RealName::PlayerData::DataFrom::OrvalisServer;
  RealNameSundry::AddLocalChangeCount();
  EXPECT_EQ(RealNameSundry::LocalCheckChangedCount(), 7);
  EXPECT_EQ(PlayerBirthNameData::Data()->RemainModifyTimes, 0U);
  EXPECT_EQ(PlayerBirthNameData::Data()->DataFrom, RealName::PlayerData::DataFrom::Local);

  // The count becomes 3 and leaves 5 - 3 = 2, so the value can also rise again from 0.
  RealNameSundry::SetLocalCheckChangedCount(2);
  RealNameSundry::AddLocalChangeCount();
  EXPECT_EQ(PlayerBirthNameData::Data()->RemainModifyTimes, 2U);
}

}  // namespace
}  // namespace Orvalis::test
