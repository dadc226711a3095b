/*
 * Checks how play time, payments and cached birth records are brought into line with the server or
 * the channel. The fixture fixes the clock but does not start the world, so a test can prepare
 * rules and records first and start only if it needs to. The server's figures are merged with the
 * local ones, while the channel's replace them. The derived fixture adds an adult's stored record
 * with a limit of 30 days and changes its age to decide whether a refresh asks the server.
 */
#include <gmock/gmock.h>

#include "orvalis/common/time/time_util.h"
#include "orvalis/realname/records/play_time_purchase_data.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "tests/realname/agent/agent_fixture.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using RealName::EasyRealNameAgent;
using RealName::PlayTimeFigures;
using RealName::RealNameWrapper;
using RealName::PlayerData::DataFrom;
using RealName::PlayerData::PlayerBirthNameData;
using RealName::PlayerData::PlayTimePurchaseData;
using RealName::Sundry::RealNameSundry;
using sandbox::RpcServer;
using Utils::TimeUtil;

struct PlaySync : Test {
  // The world member exists by the time this body runs, so the clock is set on a world that is
  // built but not started.
  PlaySync() { RealNameSundry::SetNow(DateTime(2024, 3, 15, 20, 30, 0)); }

  static void Child() {
    const auto record = PlayerBirthNameData::Data();
    record->BirthUnix = TimeUtil::Unix(DateTime(2012, 1, 1));
    record->DataFrom = DataFrom::OrvalisServer;
  }

  AgentWorld world;
};

TEST_F(PlaySync, TheServersHigherFiguresWin) {
  world.realName.Rules().ChildrenAdditionUploadData = {true, 5};
  Child();
  const DateTime now = RealNameSundry::Now();
  PlayTimePurchaseData::SetPlayTime(600, now);
  PlayTimePurchaseData::AddPay(20);
  const std::int32_t today = TimeUtil::Subtract2000_01_01Day(now);

  // Yesterday's play time must not count for today, so the local 600 seconds stay. The payments
  // belong to the month: 14 March is in the same one, so 150 replaces the lower 20.
  world.service.SetPlayedTime("official_dev-1", {today - 1, 3000, 150});
  world.Await(EasyRealNameAgent::GetHistoryPlayTimePurchaseData());
  EXPECT_EQ(PlayTimePurchaseData::GetDailyPlayTime(), 600);
  EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(), 150);

  // Now the day matches and 3000 beats 600. The payment of 100 is below the 150 already known and
  // changes nothing.
  world.service.SetPlayedTime("official_dev-1", {today, 3000, 100});
  std::vector<PlayTimeFigures> fetched;
  EasyRealNameAgent::GetPlayTimePurchaseDataEvent() += [&](PlayTimeFigures figures) { fetched.push_back(figures); };
  world.Await(EasyRealNameAgent::GetHistoryPlayTimePurchaseData());
  EXPECT_EQ(PlayTimePurchaseData::GetDailyPlayTime(), 3000);
  EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(), 150);
  // The event carries the figures as the server sent them, with 100 and not the merged 150.
  EXPECT_THAT(fetched, ElementsAre(PlayTimeFigures{today, 3000, 100}));

  // A refusal, (-1, -1, 0), falls on no day of ours.
  world.service.SetPlayedTime("official_dev-1", {-1, -1, 0});
  world.Await(EasyRealNameAgent::GetHistoryPlayTimePurchaseData());
  EXPECT_EQ(PlayTimePurchaseData::GetDailyPlayTime(), 3000);
}

TEST_F(PlaySync, ReportsGoToTheServerAndAreAnnounced) {
  std::vector<PlayTimeFigures> reported;
  EasyRealNameAgent::SetPlayTimePurchaseDataEvent() += [&](PlayTimeFigures figures) { reported.push_back(figures); };
  // Day 8840 after 1 January 2000 is 15 March 2024, the day the fixture sets. 12.5 is exact in
  // binary, so it can be compared for equality after the trip to the server.
  world.Await(EasyRealNameAgent::SetPlayedTime(8840, 1200, 12.5F));
  EXPECT_THAT(reported, ElementsAre(PlayTimeFigures{8840, 1200, 12.5F}));
  EXPECT_EQ(world.service.PlayedTimeOf("official_dev-1")->Spending, 12.5F);
}

TEST_F(PlaySync, AnUnverifiedChannelAnswerDropsEveryRecord) {
  // Writing under two uids makes two records, so that the later check for one record shows that
  // the others were dropped.
  world.realName.wrapper->SetUid("1001");
  PlayerBirthNameData::Data()->BirthUnix = TimeUtil::Unix(DateTime(1990, 1, 1));
  world.realName.wrapper->SetUid("");
  PlayerBirthNameData::Data()->BirthUnix = TimeUtil::Unix(DateTime(1990, 1, 1));
  PlayerBirthNameData::Save();
  world.realName.Rules().RealNameInfoFrom = RealName::Config::RealNameInfoFrom::Channel;
  world.Start();

  // A negative answer is still an answer: the channel counts as having replied, although nobody is
  // verified.
  RealNameWrapper::OnFetchChannelRealNameDataSuccess().Raise(false, "", 0);
  EXPECT_TRUE(world.realName.wrapper->IsHasChannelRealNameData());
  EXPECT_THAT(PlayerBirthNameData::AllData(), SizeIs(1));

  RealNameWrapper::OnFetchChannelRealNameDataSuccess().Raise(true, "赵六", TimeUtil::Unix(DateTime(2012, 1, 1)));
  EXPECT_EQ(PlayerBirthNameData::Data()->DataFrom, DataFrom::Channel);
  EXPECT_EQ(PlayerBirthNameData::PlayerType(), RealName::PlayerData::PlayerType::Children);
}

TEST_F(PlaySync, TheChannelsFiguresTakeOverTodaysPlay) {
  world.Start();
  // A visitor signal puts today's play at 3601 seconds and refuses further play until the player
  // verifies.
  RealNameWrapper::OnChannelVisitorAddition().Raise();
  EXPECT_EQ(PlayTimePurchaseData::GetDailyPlayTime(), 3601);
  EXPECT_THAT(world.ui.Refusals, ElementsAre("请先实名再进行游戏"));
  // The channel's 1800 replaces the higher 3601. The larger figure does not win here, unlike with
  // the server's figures.
  RealNameWrapper::OnChannelPlayedTime().Raise(1800);
  EXPECT_EQ(PlayTimePurchaseData::GetDailyPlayTime(), 1800);
  RealNameWrapper::OnChannelLoginSuccess().Raise("c-1");
  EXPECT_EQ(world.realName.wrapper->ChannelUid(), "c-1");
}

// Starts from an adult's record that is already saved, so a test that launches the world finds a
// verified player.
struct CacheRefresh : PlaySync {
  CacheRefresh() {
    auto& rules = world.realName.Rules();
    rules.LimitPlayerBirthDataMaxCache = {true, 30};
    const auto record = PlayerBirthNameData::Data();
    record->BirthUnix = TimeUtil::Unix(DateTime(1990, 1, 1));
    record->DataFrom = DataFrom::OrvalisServer;
    record->RemainModifyTimes = 1;
    PlayerBirthNameData::Save();
  }

  // Back-dates the record in memory only. A test that restarts the world must save afterwards, or
  // the new age is lost.
  void Age(TimeSpan age) { PlayerBirthNameData::Data()->OriginUnix = TimeUtil::Unix(RealNameSundry::Now() - age); }
};

TEST_F(CacheRefresh, OnlyARecordOlderThanItsDaysIsFetchedAgain) {
  // Exactly 30 days is still within the limit, so the start-up sends no call. One second more
  // makes the record stale.
  Age(TimeSpan::FromDays(30));
  world.Start();
  EXPECT_THAT(world.servers.Sdk.Calls(), IsEmpty());

  Age(TimeSpan::FromDays(30) + TimeSpan::FromSeconds(1));
  world.service.SetRecord("official_dev-1", {TimeUtil::Unix(DateTime(1991, 1, 1)), 0, 5, false, "n"});
  world.Await(EasyRealNameAgent::RefreshLocalCache());
  // The fetched birth of 1991 replaces the local 1990, and the logic is running again once the
  // refresh is done.
  EXPECT_EQ(PlayerBirthNameData::Data()->BirthUnix, TimeUtil::Unix(DateTime(1991, 1, 1)));
  EXPECT_FALSE(EasyRealNameAgent::IsPauseLogic());
}

// A server that does not answer must not cost the adult his verification.
TEST_F(CacheRefresh, ASilentServerLeavesTheRecordAsItWas) {
  world.Start();
  Age(TimeSpan::FromDays(31));
  // Two failures are queued, enough that the refresh ends without an answer. The server holds no
  // record here, so a request that got through would empty the local one, as the second half
  // shows.
  for (int i = 0; i < 2; ++i) world.servers.Sdk.Once(RpcServer::kPath, sandbox::Reply{500});
  world.Await(EasyRealNameAgent::RefreshLocalCache());
  const auto record = PlayerBirthNameData::Data();
  EXPECT_TRUE(record->GetIsVerified());
  EXPECT_EQ(record->BirthUnix, TimeUtil::Unix(DateTime(1990, 1, 1)));
  EXPECT_EQ(record->RemainModifyTimes, 1U);
  // The age is kept too, so the record remains stale and a later refresh will ask again.
  EXPECT_EQ(record->OriginUnix, TimeUtil::Unix(RealNameSundry::Now() - TimeSpan::FromDays(31)));
  EXPECT_FALSE(EasyRealNameAgent::IsPauseLogic());

  // The server's word that it knows no such record does empty it.
  Age(TimeSpan::FromDays(31));
  world.Await(EasyRealNameAgent::RefreshLocalCache());
  EXPECT_FALSE(PlayerBirthNameData::IsVerified());
  // 631123200 is the birth time of 1 January 1990 in the test zone. It must not appear in the
  // console.
  EXPECT_THAT(world.realName.hub.Console().Lines(), Each(Not(HasSubstr("631123200"))));
  world.Restart();
  EXPECT_FALSE(PlayerBirthNameData::IsVerified());
}

// A launch that ends while the server has not answered yet finds the adult still verified at the next start.
TEST_F(CacheRefresh, AKillDuringTheRefreshLosesNothing) {
  world.Start();
  Age(TimeSpan::FromDays(31));
  // Stores the back-dated record, since the restart below reads what was saved.
  PlayerBirthNameData::Save();
  const std::int64_t origin = PlayerBirthNameData::Data()->OriginUnix;
  world.servers.Sdk.Once(RpcServer::kPath, sandbox::Fault::StallBeforeHeaders);
  const std::size_t before = world.servers.Sdk.Requests().size();
  // The task is dropped without waiting, because its answer is held back and waiting would not
  // end.
  EasyRealNameAgent::RefreshLocalCache().Forget();
  world.realName.hub.RunUntil([&] { return world.servers.Sdk.Requests().size() > before; });
  // While the question is open the record in memory is unverified. That state must not reach the
  // store, or the restart would find it.
  EXPECT_FALSE(PlayerBirthNameData::IsVerified());

  world.Restart();
  // Released after the restart, so the held answer cannot complete the refresh during the first
  // launch.
  world.servers.Sdk.Release();
  const auto record = PlayerBirthNameData::Data();
  EXPECT_EQ(record->BirthUnix, TimeUtil::Unix(DateTime(1990, 1, 1)));
  EXPECT_EQ(record->OriginUnix, origin);
}

TEST_F(CacheRefresh, AForcedRefreshDropsEveryRecordAndAsksTheServer) {
  world.Start();
  world.realName.wrapper->SetUid("1001");
  PlayerBirthNameData::Data();
  world.service.SetRecord("1001", {TimeUtil::Unix(DateTime(1995, 1, 1)), 0, 5, false, "n"});
  world.Await(EasyRealNameAgent::ForceRefreshLocalCache());
  EXPECT_EQ(PlayerBirthNameData::Data()->BirthUnix, TimeUtil::Unix(DateTime(1995, 1, 1)));
  // The device's record is dropped along with the account's. The server has a record for 1001
  // alone, so the device stays unverified.
  EXPECT_FALSE(PlayerBirthNameData::DeviceRealNameData()->GetIsVerified());
}

}  // namespace
}  // namespace Orvalis::test
