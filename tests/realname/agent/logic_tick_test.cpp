/*
 * Plays a child's evening against a faked clock and checks what the real-name agent leaves behind:
 * play sessions, reminders, refusals and server calls. The fixture sets the rules and a birth
 * record, starts the world at noon and then switches the play-time rules on. From there a tick
 * sets the clock, updates the agent and runs one frame. Agent, records and clock are reached
 * through static calls, so a change made by one step is what the next step sees. Server work
 * finishes later than the tick that begins it, so tests run the servers or the hub until the
 * expected state appears.
 */
#include <gmock/gmock.h>

#include "orvalis/common/time/time_util.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/localization/terms.h"
#include "orvalis/realname/host_common/internal/host_simple_localization.h"
#include "orvalis/realname/records/play_time_purchase_data.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "tests/realname/agent/agent_fixture.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using RealName::EasyRealNameAgent;
using RealName::ServerTime;
using RealName::PlayerData::DataFrom;
using RealName::PlayerData::PlayerBirthNameData;
using RealName::PlayerData::PlayTimePurchaseData;
using RealName::Sundry::RealNameSundry;
using sandbox::Fault;
using sandbox::RpcServer;
using Utils::TimeUtil;

// Midnight of a Friday, so hours added to it read as times of day. One day more is the Saturday,
// which has a play window of its own.
const DateTime kFriday(2024, 3, 8);

// Each comparison adds 0 or 1. The log still holds the calls of the start-up, so a test that needs
// an exact number takes a count first and compares against it.
std::size_t CallsOf(const sandbox::RpcServer& server, std::uint16_t opCode) {
  std::size_t count = 0;
  for (const auto& call : server.Calls()) count += call.OpCode == opCode;
  return count;
}

/// A verified 12-year-old who may play on weekend evenings from 20:00 to 21:00.
struct Tick : Test {
  // Rules and birth record are in place before Start, so the start-up already sees a verified
  // child. Noon lies outside the window from 20:00 to 21:00, so a test begins with no session.
  Tick() {
    auto& rules = world.realName.Rules();
    rules.ChildrenAdditionUploadData = {true, 5};
    rules.ChildrenPlayDayLimit = {{8, 18, DayOfWeek::Friday, 20, 21, true},
                                  {8, 18, DayOfWeek::Saturday, 20, 21, true},
                                  {8, 18, DayOfWeek::Sunday, 20, 21, true}};
    const auto record = PlayerBirthNameData::Data();
    record->BirthUnix = TimeUtil::Unix(DateTime(2012, 1, 1));
    record->DataFrom = DataFrom::OrvalisServer;
    RealNameSundry::SetNow(kFriday.AddHours(12));
    world.Start();
    // Switched on after the start-up, whose dialog would hold the tick until the player closes it.
    world.realName.Rules().IsOpenPlayTimeAddition = true;
    // Drops what the start-up put on the screen, because the tests compare whole lists of
    // refusals, toasts and dialogs.
    world.ui.Clear();
  }

  // The clock must be set before Update, which judges the tick by it. The frame comes last, so
  // that work waiting on the hub gets a turn before the test looks at the result.
  void TickAt(DateTime now) {
    RealNameSundry::SetNow(now);
    EasyRealNameAgent::Update();
    world.realName.hub.Frame();
  }

  AgentWorld world;
};

TEST_F(Tick, AFridayEveningGrowsOneSessionRemindsAndEndsAtNine) {
  std::vector<int> reminders;
  EasyRealNameAgent::RemindMinuteEvent() += [&](std::int32_t minute) { reminders.push_back(minute); };
  // The two odd seconds keep ticks off the reminder thresholds. The ten-minute reminder is due at
  // 630 seconds left, and these ticks see 633 and then 628, so it fires once. Starting at 20:45:00
  // would land on 630 exactly and remind twice, since both bounds of a step count.
  const DateTime start = kFriday.AddHours(20).AddMinutes(45).AddSeconds(2);
  // The last value below 898 is 895, so the final tick falls at 20:59:57, still inside the window.
  // The session therefore spans 895 seconds, which is the 15 * 60 - 5 expected below.
  for (int second = 0; second < 15 * 60 - 2; second += 5) TickAt(start.AddSeconds(second));
  // The loop moves the clock without waiting for replies, so the servers are run here until call
  // 165 has shown up.
  world.servers.RunThroughRetries([&] { return CallsOf(world.servers.Sdk, 165) > 0; });

  const auto record = PlayTimePurchaseData::Data();
  ASSERT_THAT(record->PlayedTime, SizeIs(1));
  EXPECT_EQ(record->PlayedTime[0].TotalPlaySeconds(), 15 * 60 - 5);
  EXPECT_THAT(reminders, ElementsAre(10, 5));
  EXPECT_THAT(world.ui.Toasts,
              ElementsAre("还剩余10分钟游戏时间，请合理安排游戏时间。", "还剩余5分钟游戏时间，请合理安排游戏时间。"));
  EXPECT_GE(CallsOf(world.servers.Sdk, 135), 3U);

  // The end hour is not part of the window: a tick at exactly 21:00:00 is already refused.
  TickAt(kFriday.AddHours(21));
  EXPECT_THAT(world.ui.Refusals, ElementsAre(HasSubstr("未成年人只能在周五、周六、周日和法定节假日的20时至21时")));
  EXPECT_THAT(world.ui.Windows, IsEmpty());
}

// A refusal ends the session, so that the next evening's does not stretch over the night and count it.
TEST_F(Tick, TheNextWindowOpensANewSession) {
  // Thirteen ticks from 20:59:00 to 21:00:00 inclusive. The last one is the refusal that closes
  // Friday's session.
  for (int second = 0; second <= 60; second += 5) TickAt(kFriday.AddHours(20).AddMinutes(59).AddSeconds(second));
  TickAt(kFriday.AddDays(1).AddHours(20));
  TickAt(kFriday.AddDays(1).AddHours(20).AddSeconds(5));
  EXPECT_THAT(PlayTimePurchaseData::Data()->PlayedTime, SizeIs(2));
  // Saturday's first tick opens its session with nothing played, and the second adds the 5 seconds
  // since. A session still open from Friday would have counted almost 23 hours more.
  EXPECT_EQ(PlayTimePurchaseData::GetDailyPlayTime(kFriday.AddDays(1).AddHours(20)), 5);
}

TEST_F(Tick, RemindersFireWhenTheRemainingTimeFallsThroughTheirThresholds) {
  const DateTime nine = kFriday.AddHours(21);
  std::vector<int> reminders;
  EasyRealNameAgent::RemindMinuteEvent() += [&](std::int32_t minute) { reminders.push_back(minute); };
  // A handler that throws must not stop the ticks. Its error goes to the console, and the
  // recording handler still gets the later reminders.
  EasyRealNameAgent::RemindMinuteEvent() += [](std::int32_t) { throw std::runtime_error("game"); };
  // Both bounds count, so a tick that lands on a threshold twice reminds twice.
  for (const int left : {700, 620, 340, 300}) TickAt(nine.AddSeconds(-left));
  // On Saturday the time left jumps from 300 up to 640, which is no fall and reminds of nothing.
  // Then 640 to 630 and 630 to 630 both touch the threshold, hence two more tens.
  for (const int left : {640, 630, 630}) TickAt(nine.AddDays(1).AddSeconds(-left));
  EXPECT_THAT(reminders, ElementsAre(10, 5, 10, 10));
  EXPECT_THAT(world.realName.hub.Console().Errors(), Contains(StartsWith("RemindMinuteEvent Get Err:")));
}

// A tick one second before the last one raises the event and a refusal, but does not close the
// session. Once the clock is past the last tick, the same session goes on and its end moves to the
// new time.
TEST_F(Tick, AClockSetBackWarnsUntilItPassesTheLastTickAgain) {
  int fakes = 0;
  EasyRealNameAgent::FakeTimeEvent() += [&] { ++fakes; };
  const DateTime evening = kFriday.AddHours(20).AddMinutes(10);
  TickAt(evening);
  // Compared again at the end, to show that the wrong clock opened no second session.
  const std::size_t sessions = PlayTimePurchaseData::Data()->PlayedTime.size();
  TickAt(evening.AddSeconds(-1));
  EXPECT_EQ(fakes, 1);
  EXPECT_THAT(world.ui.Refusals, ElementsAre(HasSubstr("检测到时间异常，请将系统时间恢复到上个记录时间：")));
  TickAt(evening.AddSeconds(5));
  EXPECT_EQ(fakes, 1);
  EXPECT_EQ(PlayTimePurchaseData::Data()->PlayedTime.size(), sessions);
  EXPECT_EQ(PlayTimePurchaseData::Data()->PlayedTime.back().EndUnix, TimeUtil::Unix(evening.AddSeconds(5)));
}

TEST_F(Tick, TheClockCheckWritesTheLastTickAsTheDevicesLanguageWritesADate) {
  const DateTime evening = kFriday.AddHours(20).AddMinutes(10).AddSeconds(30);
  const std::pair<const char*, const char*> cases[] = {
      {"zh-CN", "2024年3月8日 20:10"}, {"zh-TW", "2024年3月8日 20:10"}, {"en-US", "Mar 8, 2024, 8:10 PM"},
      {"en-GB", "8 Mar 2024, 20:10"},  {"vi-VN", "20:10 08/03/2024"},   {"de-DE", "2024-03-08 20:10"}};
  for (const auto& [culture, written] : cases) {
    world.realName.hub.Device().Edit([culture](sandbox::DeviceFacts& facts) { facts.Locale.Culture = culture; });
    // Without this the refusals of earlier languages would pile up, and the check for exactly one
    // would fail from the second case on.
    world.ui.Clear();
    TickAt(evening);
    // Going back 31 seconds from 20:10:30 gives 20:09:59, a different minute. The expected 20:10
    // can thus come only from the last good tick, not from the present clock.
    TickAt(evening.AddSeconds(-31));
    EXPECT_THAT(world.ui.Refusals, ElementsAre(EndsWith(std::string("：") + written))) << culture;
  }
}

TEST_F(Tick, HeartbeatsGoOutOnTheFirstTickAndAfterTheClockWentBack) {
  const std::size_t before = CallsOf(world.servers.Sdk, 135);
  TickAt(kFriday.AddHours(13));
  // Two minutes on is not expected to bring another heartbeat, so the count waited for is one
  // above the start.
  TickAt(kFriday.AddHours(13).AddMinutes(2));
  world.servers.RunThroughRetries([&] { return CallsOf(world.servers.Sdk, 135) == before + 1; });
  // An hour back from the first tick. The clock's jump backwards makes a heartbeat due at once.
  TickAt(kFriday.AddHours(12));
  world.servers.RunThroughRetries([&] { return CallsOf(world.servers.Sdk, 135) == before + 2; });
  EXPECT_THAT(world.service.HeartBeats(), Each(Eq("official_dev-1")));
}

TEST_F(Tick, StrictModeWithoutAServerTimeNeitherCountsNorRefuses) {
  RealNameSundry::SetUseStricMode(true);
  TickAt(kFriday.AddHours(20).AddMinutes(10));
  // 22:00 is outside the window and would normally be refused. In strict mode without a server
  // time the tick reaches no verdict, so nothing is shown.
  TickAt(kFriday.AddHours(22));
  EXPECT_THAT(PlayTimePurchaseData::Data()->PlayedTime, IsEmpty());
  EXPECT_THAT(world.ui.Refusals, IsEmpty());
}

TEST_F(Tick, TheServersTimeIsSharedAndPinsTheClock) {
  // With no handler to supply a time, the request ends at once with code 3. The code-recording
  // handler is added later, so this result is not in its list.
  EXPECT_EQ(world.Await(EasyRealNameAgent::GetServerTime("Internal")).Code, 3);
  CompletionSource<ServerTime> answer;
  int asked = 0;
  // The handler returns a task that stays open until the test sets its result. That leaves the
  // first request unfinished when the second is made, so the second has to share it.
  EasyRealNameAgent::GetServerTimeFix() += [&] {
    ++asked;
    return answer.GetTask();
  };
  std::vector<int> codes;
  EasyRealNameAgent::GetServerTimeEvent() += [&](std::int32_t code, DateTime, std::string) { codes.push_back(code); };
  const Task<ServerTime> first = EasyRealNameAgent::GetServerTime("Internal");
  const Task<ServerTime> second = EasyRealNameAgent::GetServerTime("Internal");
  const DateTime server(2024, 3, 9, 20, 30, 0);
  answer.SetResult(ServerTime{server, 0});
  world.realName.hub.RunUntil([&] { return first.IsDone() && second.IsDone(); });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(second.Wait().Time, server);
  EXPECT_EQ(RealNameSundry::Now(), server);
  EXPECT_THAT(codes, ElementsAre(0));

  RealNameSundry::SetUseStricMode(true);
  EasyRealNameAgent::SetIsRequireEveryRefreshServerTime(false);
  // A completed source cannot be completed again, so a new one takes its place. The handler holds
  // the variable by reference and hands out the new task.
  answer = {};
  const Task<ServerTime> refresh = EasyRealNameAgent::GetServerTime("AutoRefresh");
  answer.SetError(std::make_exception_ptr(std::runtime_error("offline")));
  world.realName.hub.RunUntil([&] { return refresh.IsDone(); });
  EXPECT_TRUE(refresh.Failure());
  EXPECT_THAT(codes, SizeIs(1));
  // The failed refresh raises no event and leaves the earlier server time in force, so strict mode
  // is still satisfied.
  EXPECT_TRUE(EasyRealNameAgent::CheckStrictMode());
}

// One key names both the failure and the wait, and the term file gives neither: each caller has its own text.
TEST_F(Tick, TheServersTimeFailingAndAwaitedReadAsTwoTextsInTheirLanguage) {
  using HostCommon::Wrapper::HostSimpleLocalization;
  const auto store = std::make_shared<HostSimpleLocalization>();
  store->Import_CSV(assets::LoadResource<assets::TextAsset>(HostSimpleLocalization::kTermFile)->Text(),
                    Localize::LocalizationUpdateMode::Replace);
  Localize::Localization::Instance().Inject(store);
  RealNameSundry::SetUseStricMode(true);
  // A reply with code 1 counts as a failure and sets no time. The code ends up in the failure
  // text, while CanPlay, still lacking a server time, answers with the waiting text.
  EasyRealNameAgent::GetServerTimeFix() += [] { return Task<ServerTime>::Completed(ServerTime{DateTime(), 1}); };
  std::vector<std::string> failures;
  EasyRealNameAgent::GetServerTimeEvent() +=
      [&](std::int32_t, DateTime, std::string msg) { failures.push_back(std::move(msg)); };
  const struct {
    const char* Language;
    const char* Failure;
    const char* Waiting;
  } cases[] = {
      {"", "获取服务器数据失败。错误码：1", "获取服务器数据中，请耐心等待。"},
      {"Chinese", "获取服务器数据失败。错误码：1", "获取服务器数据中，请耐心等待。"},
      {"English", "Could not fetch data from the server. Error code: 1", "Fetching data from the server. Please wait."},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Language);
    terms::SetCurrentLanguage(each.Language);
    // Emptied per language, so the check also proves that one request reports one failure.
    failures.clear();
    world.Await(EasyRealNameAgent::GetServerTime("Internal"));
    EXPECT_THAT(failures, ElementsAre(each.Failure));
    EXPECT_EQ(EasyRealNameAgent::CanPlay().Message, each.Waiting);
  }
}

TEST_F(Tick, TheServersTimeEndsThePlayAndPaymentsPastTheWindow) {
  PlayTimePurchaseData::AddPay(100, kFriday);
  PlayTimePurchaseData::AddPlayTime(kFriday.AddHours(20));
  PlayTimePurchaseData::AddPlayTime(kFriday.AddHours(20).AddMinutes(5));
  EasyRealNameAgent::GetServerTimeFix() +=
      [] { return Task<ServerTime>::Completed(ServerTime{kFriday.AddDays(30), 0}); };
  world.Await(EasyRealNameAgent::GetServerTime("Internal"));
  EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(3), 100);

  // The old handler has to go first, or two of them would answer the next request.
  EasyRealNameAgent::GetServerTimeFix().Clear();
  EasyRealNameAgent::GetServerTimeFix() +=
      [] { return Task<ServerTime>::Completed(ServerTime{kFriday.AddDays(32), 0}); };
  world.Await(EasyRealNameAgent::GetServerTime("Internal"));
  EXPECT_THAT(PlayTimePurchaseData::Data()->PurchaseDatas, IsEmpty());
  EXPECT_THAT(PlayTimePurchaseData::Data()->PlayedTime, IsEmpty());
}

TEST_F(Tick, AStalePendingRecordIsAskedAgain) {
  // Only the questions go to the server, so that the one call held below is the question.
  world.realName.Rules().HeartBeatData.need = false;
  const auto record = PlayerBirthNameData::Data();
  // The last question is stamped midnight of Saturday, eleven hours ahead of the tick at 13:00. A
  // stamp in the future must not hold the next question back.
  record->PendingData = {true, 0, TimeUtil::Unix(kFriday.AddDays(1))};
  const std::size_t before = CallsOf(world.servers.Sdk, 163);
  TickAt(kFriday.AddHours(13));
  // The server knows no record, so its answer clears the pending one: wait for that, or it could clear the next.
  world.servers.RunThroughRetries(
      [&] { return CallsOf(world.servers.Sdk, 163) == before + 1 && !PlayerBirthNameData::IsPending(); });

  // Five minutes after the last question are still within the interval. A question would be noted at once, and its
  // answer would clear the record, so the unchanged record shows that none went out.
  const DateTime asked = kFriday.AddHours(14);
  record->PendingData = {true, 0, TimeUtil::Unix(asked)};
  TickAt(asked.AddMinutes(5));
  EXPECT_TRUE(PlayerBirthNameData::IsPending());
  EXPECT_EQ(record->PendingData.lastRequestUnix, TimeUtil::Unix(asked));

  // A second more is not. The time of the question is noted as it goes out. The server holds back its answer, which
  // could otherwise arrive and clear the record before the tick returns.
  const std::size_t requests = world.servers.Sdk.Requests(RpcServer::kPath).size();
  world.servers.Sdk.Once(RpcServer::kPath, Fault::StallBeforeHeaders);
  TickAt(asked.AddMinutes(5).AddSeconds(1));
  EXPECT_EQ(record->PendingData.lastRequestUnix, TimeUtil::Unix(asked.AddMinutes(5).AddSeconds(1)));
  // The request has to reach the server before its call can be read from the log.
  world.realName.hub.RunUntil([&] { return world.servers.Sdk.Requests(RpcServer::kPath).size() > requests; });
  EXPECT_EQ(world.servers.Sdk.Calls().back().OpCode, 163);
  world.servers.Sdk.Release();
  world.servers.RunThroughRetries([&] { return !PlayerBirthNameData::IsPending(); });
  // Two questions in all: the first one and the one a second past the five minutes. The tick at
  // exactly five minutes added none.
  EXPECT_EQ(CallsOf(world.servers.Sdk, 163), before + 2);
}

TEST_F(Tick, BackgroundLeavesAGapAndTheEndClosesTheSession) {
  const DateTime evening = kFriday.AddHours(20).AddMinutes(10);
  TickAt(evening);
  TickAt(evening.AddSeconds(5));
  EasyRealNameAgent::OnApplicationPause(true);
  RealNameSundry::SetNow(evening.AddMinutes(5));
  EasyRealNameAgent::OnApplicationPause(false);
  TickAt(evening.AddMinutes(5).AddSeconds(5));
  // 5 seconds before the pause and 5 after the return. The stretch from 20:10:05 to 20:15:00 lies
  // between two sessions and is not counted.
  EXPECT_EQ(PlayTimePurchaseData::GetDailyPlayTime(evening), 10);

  RealNameSundry::SetNow(evening.AddMinutes(6));
  EasyRealNameAgent::Destroy();
  const auto& sessions = PlayTimePurchaseData::Data()->PlayedTime;
  ASSERT_THAT(sessions, SizeIs(2));
  EXPECT_FALSE(sessions.back().Alive);
  EXPECT_EQ(sessions.back().EndUnix, TimeUtil::Unix(evening.AddMinutes(6)));
  // Destroy ends the open session at the current clock, 20:16:00, and leaves no index pointing to
  // a running one.
  EXPECT_FALSE(PlayTimePurchaseData::Data()->CurrentIndex);
}

// At noon the child may not play. The first two calls show nothing, and the third pauses the logic
// behind a dialog. Although a change of the record is allowed and one is left, confirming quits
// the game, and the pause ends with it.
TEST_F(Tick, TheThirdPendingWhileRefusedOffersOnlyToQuit) {
  RealNameSundry::SetNow(kFriday.AddHours(12));
  world.realName.Rules().CanChangeRealName = true;
  PlayerBirthNameData::Data()->RemainModifyTimes = 1;
  EasyRealNameAgent::SolveMaxPendingEvent();
  EasyRealNameAgent::SolveMaxPendingEvent();
  EXPECT_THAT(world.ui.Dialogs, IsEmpty());
  EasyRealNameAgent::SolveMaxPendingEvent();
  ASSERT_THAT(world.ui.Dialogs, SizeIs(1));
  EXPECT_THAT(world.ui.Dialogs[0].Content, StartsWith("请等待到实名结果后再进入游戏，"));
  EXPECT_TRUE(EasyRealNameAgent::IsPauseLogic());
  world.ui.Confirm();
  EXPECT_EQ(world.ui.Quits, 1);
  EXPECT_FALSE(EasyRealNameAgent::IsPauseLogic());
}

}  // namespace
}  // namespace Orvalis::test
