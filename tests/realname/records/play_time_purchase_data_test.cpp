/*
 * Drives the static store of play sessions and payments with fixed times, and checks what it
 * counts, what it writes and what a later launch reads back. Ticks and payments go into the record
 * of the current key, which is saved as JSON, and a restart makes the next read come from that
 * file. Times passed in, the time pinned in RealNameSundry, the device clock and the cached server
 * time are separate sources that several tests set apart on purpose. A restart also brings back
 * the default rules and a new wrapper, so both must be set up again after it.
 */
#include "orvalis/realname/records/play_time_purchase_data.h"

#include <gmock/gmock.h>

#include "orvalis/base/io/file.h"
#include "orvalis/base/json/json.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/realname/records/real_name_data_save_path.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "tests/realname/real_name_fixture.h"
#include "tests/support/shell.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using RealName::PlayerData::PlayedTimeData;
using RealName::PlayerData::PlayTimePurchaseData;
using RealName::PlayerData::PurchaseData;
using RealName::PlayerData::RealNameConst;
using RealName::Sundry::RealNameSundry;
using Utils::TimeUtil;

// Takes the time as local, which the fixture keeps at UTC+8: 2022-12-20 00:00 gives 1671465600,
// that is 16:00 UTC of the day before.
std::int64_t Unix(DateTime time) { return TimeUtil::Unix(time); }

struct PlayRecords : Test {
  std::filesystem::path File() const { return PlayTimePurchaseData::SaveFolder() / "PlayTimePurchaseDatas.json"; }

  /// Stores sessions as an earlier launch left them, and starts again.
  void RestartWith(std::vector<PlayedTimeData> sessions, std::vector<PurchaseData> payments = {}) {
    // The record goes in under the key that the default rules read, or the reads after the restart
    // would miss it. SetAllData writes the file, so it has to come before the restart that loads
    // it again.
    auto record = std::make_shared<PlayTimePurchaseData>();
    record->PlayedTime = std::move(sessions);
    record->PurchaseDatas = std::move(payments);
    OrderedMap<std::string, std::shared_ptr<PlayTimePurchaseData>> records;
    records.insert_or_assign("DefaultPlayTimePurchaseData", record);
    PlayTimePurchaseData::SetAllData(std::move(records));
    realName.Restart();
  }

  // Sessions with the same launch value count as one launch for GetLastGameTime; tests that don't
  // ask for the last game can leave it at 0.
  static PlayedTimeData Session(DateTime start, DateTime end, std::int64_t launch = 0) {
    PlayedTimeData session(Unix(start), Unix(end));
    session.LaunchUnix = launch;
    return session;
  }

  RealNameHub realName;
};

TEST_F(PlayRecords, TicksGrowOneSessionThatTheFileKeepsTwice) {
  const DateTime start(2024, 3, 8, 20, 0, 0);
  // Ticks at 0, 5, 10 and 15 seconds: the first opens the session and the others move its end,
  // which gives 15 seconds and not 20.
  for (int tick = 0; tick < 4; ++tick) PlayTimePurchaseData::AddPlayTime(start.AddSeconds(5 * tick));
  const auto record = PlayTimePurchaseData::Data();
  ASSERT_EQ(record->PlayedTime.size(), 1U);
  EXPECT_EQ(record->PlayedTime[0].TotalPlaySeconds(), 15);
  EXPECT_EQ(PlayedTimeData::ThisTimeLaunchUnix(), Unix(start));
  EXPECT_EQ(PlayTimePurchaseData::GetDailyPlayTime(start), 15);

  // The running session stands under "CurrectPlayTime" as well as in the list. The spelling of the
  // key is part of the stored format, so changing it would break the reading of existing files.
  const std::string file = io::ReadTextFile(File());
  EXPECT_THAT(file, HasSubstr("\"CurrectPlayTime\""));
  EXPECT_THAT(file, HasSubstr("\"LastdayPlaySeconds\": 15"));

  // Without the cut, the tick ten minutes later would stretch the first session over the gap.
  // After it, that tick opens a second session of zero length, and the day stays at 15 seconds.
  PlayTimePurchaseData::CutOffTime();
  PlayTimePurchaseData::AddPlayTime(start.AddMinutes(10));
  EXPECT_EQ(record->PlayedTime.size(), 2U);
  EXPECT_EQ(PlayTimePurchaseData::GetDailyPlayTime(start), 15);
}

// The file is written straight from the records; it must stay the indented JSON of their tree, which any reader
// takes back as it is.
TEST_F(PlayRecords, TheFileIsTheIndentedJsonOfTheRecords) {
  const DateTime evening(2024, 3, 8, 23, 50, 0);
  // The first session runs from 23:50 to 00:10 and so crosses a day; the second is empty. The
  // amounts cover a fraction that binary floats can't hold exactly and a whole number.
  RestartWith({Session(evening, evening.AddMinutes(20), 7), Session(evening.AddHours(1), evening.AddHours(1))},
              {PurchaseData(0.1F, Unix(evening)), PurchaseData(50, Unix(evening))});
  PlayTimePurchaseData::AddPlayTime(evening.AddHours(2));
  PlayTimePurchaseData::AddPayWithExtra(12.5F, "订单 \"7\"\n\x01", evening.AddHours(2));
  auto records = PlayTimePurchaseData::AllData();
  records.insert_or_assign("player-2", std::make_shared<PlayTimePurchaseData>());
  PlayTimePurchaseData::SetAllData(std::move(records));

  const std::string file = io::ReadTextFile(File());
  EXPECT_EQ(file, json::Print(json::ToValue(PlayTimePurchaseData::AllData()), json::Layout::Indented));
  // A second JSON implementation parses the file and prints it again with the same indent. Equal
  // bytes show that key order, number forms, escapes and the missing final newline all match,
  // which the comparison with the project's own printer can't prove alone.
  EXPECT_EQ(file, RunShell(File().parent_path(),
                           "python3 -c 'import json, sys; sys.stdout.buffer.write(json.dumps(json.load(open("
                           "sys.argv[1], encoding=\"utf-8\")), indent=2, ensure_ascii=False).encode())' " +
                               File().filename().string()));
  EXPECT_THAT(file, HasSubstr(R"("ExtraData": "订单 \"7\"\n\u0001")"));
  // The amount is a float, and its own shortest form is wanted: widened to double first, 0.1F
  // would print as 0.10000000149011612. The Python round trip would accept that too, so it needs a
  // check here.
  EXPECT_THAT(file, HasSubstr(R"("PayTotalMount": 0.1,)"));
  EXPECT_THAT(file, HasSubstr(R"("IsCrossDay": true,)"));
  // A record without sessions keeps its three keys, with null for the running session and empty
  // lists instead of left-out members.
  EXPECT_THAT(file, HasSubstr(R"("player-2": {
    "CurrectPlayTime": null,
    "PlayedTime": [],
    "PurchaseDatas": []
  })"));
}

// A clock set back keeps what the session counted and counts on in a session of its own.
TEST_F(PlayRecords, AClockSetBackKeepsThePlayCountedSoFar) {
  // Ticks at 20:00, 20:30, 20:10 and 20:10:05. The step back closes the first session at 1800
  // seconds and opens another at 20:10, so the day holds 1800 + 5 seconds.
  const DateTime start(2024, 3, 8, 20, 0, 0);
  PlayTimePurchaseData::AddPlayTime(start);
  PlayTimePurchaseData::AddPlayTime(start.AddMinutes(30));
  PlayTimePurchaseData::AddPlayTime(start.AddMinutes(10));
  PlayTimePurchaseData::AddPlayTime(start.AddMinutes(10).AddSeconds(5));
  // Refers to the list inside the stored record, so the later tick and the end show up in it
  // without another read.
  const auto& sessions = PlayTimePurchaseData::Data()->PlayedTime;
  ASSERT_THAT(sessions, SizeIs(2));
  EXPECT_EQ(sessions[0].TotalPlaySeconds(), 30 * 60);
  EXPECT_FALSE(sessions[0].Alive);
  EXPECT_EQ(PlayTimePurchaseData::GetDailyPlayTime(start), 30 * 60 + 5);

  // So does an end on it.
  PlayTimePurchaseData::AddPlayTime(start.AddMinutes(40));
  // End takes its time from the pinned clock, here 18:00, before the session began at 20:10. The
  // session must keep the 30 minutes up to its last tick at 20:40 and not turn negative.
  RealNameSundry::SetNow(start.AddHours(-2));
  PlayTimePurchaseData::End(true);
  EXPECT_EQ(sessions.back().TotalPlaySeconds(), 30 * 60);
}

TEST_F(PlayRecords, ASessionOverMidnightCountsForTheDayItEnds) {
  const DateTime newYear(2025, 1, 1);
  // An hour that ends at 00:30 began at 23:30. The new day gets the 1800 seconds after midnight,
  // and the day before gets nothing.
  PlayTimePurchaseData::SetPlayTime(3600, newYear.AddMinutes(30));
  EXPECT_EQ(PlayTimePurchaseData::GetDailyPlayTime(newYear.AddHours(12)), 1800);
  EXPECT_EQ(PlayTimePurchaseData::GetDailyPlayTime(newYear.AddDays(-1)), 0);
  // Setting replaces what the day had, so the result is 600 and not 1800 + 600. The time of day in
  // the query doesn't matter: noon and midnight ask for the same day.
  PlayTimePurchaseData::SetPlayTime(600, newYear.AddHours(9));
  EXPECT_EQ(PlayTimePurchaseData::GetDailyPlayTime(newYear), 600);
}

TEST_F(PlayRecords, ARestartEndsTheSessionAndDropsEmptyOnesButTheFirst) {
  const DateTime now = RealNameSundry::Now();
  // Three sessions at 9:00, 10:00 and 11:00, of 0, 60 and 0 seconds. The load keeps the empty
  // first one and the one with play, and drops the empty last one.
  RestartWith({Session(now.AddHours(-3), now.AddHours(-3)), Session(now.AddHours(-2), now.AddHours(-2).AddSeconds(60)),
               Session(now.AddHours(-1), now.AddHours(-1))});
  const auto record = PlayTimePurchaseData::Data();
  ASSERT_EQ(record->PlayedTime.size(), 2U);
  EXPECT_EQ(record->PlayedTime[1].TotalPlaySeconds(), 60);
  EXPECT_FALSE(record->PlayedTime[1].Alive);
  EXPECT_FALSE(record->CurrentIndex);

  // No session is current after a restart, so the tick appends a new one instead of stretching the
  // session of the earlier launch.
  PlayTimePurchaseData::AddPlayTime();
  EXPECT_EQ(record->PlayedTime.size(), 3U);
  EXPECT_TRUE(record->PlayedTime.back().Alive);
}

TEST_F(PlayRecords, ALoadForgetsWhatIsOlderThanThirtyOneDays) {
  const DateTime now = RealNameSundry::Now();
  // Counted from 4 March, the cut falls between 1 and 3 February. The first session goes because
  // of its start, although its end is inside the window. Both payments are in February, so an old
  // one left behind would make the month 30 instead of 20.
  RestartWith({Session(now.AddDays(-32), now.AddDays(-30)), Session(now.AddDays(-30), now.AddDays(-30).AddHours(1))},
              {PurchaseData(10, Unix(now.AddDays(-32))), PurchaseData(20, Unix(now.AddDays(-30)))});
  // Old records end by the server's time and not by the device clock, so it has to be set before
  // the store is read.
  RealNameSundry::SetCacheServerTime(now);
  const auto record = PlayTimePurchaseData::Data();
  ASSERT_EQ(record->PlayedTime.size(), 1U);
  EXPECT_EQ(record->PlayedTime[0].StartUnix, Unix(now.AddDays(-30)));
  ASSERT_EQ(record->PurchaseDatas.size(), 1U);
  EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(static_cast<std::uint16_t>(now.AddDays(-30).Month())), 20);
}

TEST_F(PlayRecords, AClockSetAheadForOneStartKeepsTheMonthWhichOnlyTheServersTimeMayEnd) {
  const DateTime now = RealNameSundry::Now();
  const DateTime utc = DateTime::UtcNow();
  const auto month = static_cast<std::uint16_t>(now.AddDays(-5).Month());
  RestartWith({Session(now.AddHours(-2), now.AddHours(-1))}, {PurchaseData(180, Unix(now.AddDays(-5)))});
  // In each round the device clock jumps ahead, a tick is stored there, and the clock returns
  // before the restart. Neither 32 days nor twenty years may cost the February payment or today's
  // session.
  for (const int days : {32, 365 * 20}) {
    realName.hub.Clock().SetUtcNow(utc.AddDays(days));
    PlayTimePurchaseData::AddPlayTime();
    realName.hub.Clock().SetUtcNow(utc);
    realName.Restart();
    EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(month), 180) << days << " days ahead";
    EXPECT_EQ(PlayTimePurchaseData::Data()->PlayedTime.front().StartUnix, Unix(now.AddHours(-2))) << days;
  }

  realName.Restart();
  // The server now says 13 April, so the window begins on 13 March: the payment of 28 February and
  // the session of 4 March go, while the tick stored on 5 April stays.
  RealNameSundry::SetCacheServerTime(now.AddDays(40));
  EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(month), 0);
  // What the clock ahead counted stays in the future; only the days past the window went.
  EXPECT_THAT(PlayTimePurchaseData::Data()->PlayedTime, Each(Field(&PlayedTimeData::StartUnix, Gt(Unix(now)))));
}

TEST_F(PlayRecords, MonthlyPaymentsIgnoreTheYearAndTakeTheDeviceCalendars) {
  // The pinned time is in December 2022 while the device clock stays in March 2024, so the checks
  // can tell which of the two gives the month and which the year.
  RealNameSundry::SetNow(DateTime(2022, 12, 20));
  PlayTimePurchaseData::AddPay(12.5F);
  PlayTimePurchaseData::AddPayWithExtra(50, "order-7");
  EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(), 62.5F);
  EXPECT_TRUE(realName.hub.Console().Contains("PlayTimePurchaseData AddPay 1671465600,12.5"));

  // Replaces both December payments with one of 120 on the first of the month, without their extra
  // data. The year is the device clock's 2024, not the pinned 2022, and the sum still finds it
  // because it compares months alone.
  PlayTimePurchaseData::SetMonthPay(120, 12);
  const auto& payments = PlayTimePurchaseData::Data()->PurchaseDatas;
  ASSERT_EQ(payments.size(), 1U);
  EXPECT_EQ(payments[0].PayUnix, Unix(DateTime(2024, 12, 1)));
  EXPECT_FALSE(payments[0].ExtraData);
  EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(12), 120);
  EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(), 120);

  // With month 0 the payment still lies in December, the pinned month, and not in the device's
  // March.
  PlayTimePurchaseData::SetMonthPay(80, 0);
  EXPECT_EQ(PlayTimePurchaseData::Data()->PurchaseDatas[0].PayUnix, Unix(DateTime(2024, 12, 1)));
}

TEST_F(PlayRecords, TheLastGameIsTheLaunchBeforeThisOne) {
  const DateTime now = RealNameSundry::Now();
  // The first two sessions share launch 1 and the last belongs to launch 2, so the answer is 30,
  // and not the 60 of an earlier session or the 150 of them all. The 40 seconds played in this
  // launch must not replace it.
  RestartWith({Session(now.AddHours(-5), now.AddHours(-5).AddSeconds(60), 1),
               Session(now.AddHours(-4), now.AddHours(-4).AddSeconds(60), 1),
               Session(now.AddHours(-3), now.AddHours(-3).AddSeconds(30), 2)});
  EXPECT_EQ(PlayTimePurchaseData::GetLastGameTime(), 30);
  PlayTimePurchaseData::AddPlayTime();
  PlayTimePurchaseData::AddPlayTime(now.AddSeconds(40));
  EXPECT_EQ(PlayTimePurchaseData::GetLastGameTime(), 30);
}

TEST_F(PlayRecords, RunsStartAfterTheGivenDays) {
  const DateTime day0(2024, 3, 1);
  // With a limit of one day, the 11 hours between the first two sessions keep them in one run, and
  // the gap of more than two days before the third opens another. No sessions give no runs.
  const auto runs =
      RealNameConst::Throttle({Session(day0, day0.AddHours(1)), Session(day0.AddHours(12), day0.AddHours(13)),
                               Session(day0.AddDays(3), day0.AddDays(3))},
                              1);
  ASSERT_EQ(runs.size(), 2U);
  EXPECT_EQ(runs[0].size(), 2U);
  EXPECT_EQ(runs[1].size(), 1U);
  EXPECT_THAT(RealNameConst::Throttle({}, 1), IsEmpty());
}

TEST_F(PlayRecords, OnlyTheGivenKeysSurviveAPrune) {
  // With this rule off, each player has a record of their own: 5 goes to the device's key and 7 to
  // "1001".
  realName.Rules().IsSavePlayTimePurchaseSingle = false;
  PlayTimePurchaseData::AddPay(5);
  realName.wrapper->SetUid("1001");
  PlayTimePurchaseData::AddPay(7);
  PlayTimePurchaseData::RemoveOldData({"1001"});
  realName.Restart();
  // The restart put back the default rules and a wrapper without a uid. Both are set again before
  // the first read, so that it looks under "1001".
  realName.Rules().IsSavePlayTimePurchaseSingle = false;
  realName.wrapper->SetUid("1001");
  EXPECT_THAT(PlayTimePurchaseData::AllData(), SizeIs(1));
  EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(), 7);
}

TEST_F(PlayRecords, ATornFileIsSetAsideAndNoErrorMarksAFirstStart) {
  PlayTimePurchaseData::AddPay(50);
  EXPECT_THAT(realName.hub.Console().Errors(), IsEmpty());
  // Forty characters end inside the first record, as a write that broke off would leave them.
  const std::string torn = io::ReadTextFile(File()).substr(0, 40);
  io::ReplaceFile(File(), torn);
  realName.Restart();
  EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(), 0);
  EXPECT_THAT(realName.hub.Console().Errors(), SizeIs(1));
  // The += adds the suffix to the file name itself; a / would make it a path below the file.
  EXPECT_EQ(io::ReadTextFile(std::filesystem::path(File()) += ".damaged"), torn);
}

// Its sums and dates would overflow or throw at a later tick.
TEST_F(PlayRecords, AFileWithATimeThatNoCalendarHoldsIsSetAside) {
  // These numbers fit a signed 64-bit integer, so they parse without error and must be refused by
  // range. In the first file, end minus start would be -18000000000000000000, which no longer
  // fits.
  const std::string files[] = {
      R"({"DefaultPlayTimePurchaseData": {"PlayedTime": [{"StartUnix": 9000000000000000000,)"
      R"( "EndUnix": -9000000000000000000}]}})",
      R"({"DefaultPlayTimePurchaseData": {"PurchaseDatas": [{"PayTotalMount": 5, "PayUnix": 9000000000000000000}]}})",
  };
  for (std::size_t i = 0; i < std::size(files); ++i) {
    SCOPED_TRACE(files[i]);
    io::ReplaceFile(File(), files[i]);
    realName.Restart();
    // A payment and a tick on the fresh store show that nothing of the refused times is left to
    // break later sums.
    PlayTimePurchaseData::AddPay(1);
    PlayTimePurchaseData::AddPlayTime(RealNameSundry::Now());
    EXPECT_EQ(PlayTimePurchaseData::GetLastGameTime(), 0);
    // The first round leaves its ".damaged" file in the folder, so the second has to take the next
    // free name instead of replacing it.
    EXPECT_EQ(io::ReadTextFile(File().string() + (i == 0 ? ".damaged" : ".damaged-2")), files[i]);
  }
}

}  // namespace
}  // namespace Orvalis::test
