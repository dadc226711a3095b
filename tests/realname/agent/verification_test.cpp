/*
 * Sends real-name submissions through EasyRealNameAgent to sandbox servers and checks the task's
 * result, the raised events, the saved record, the dialogs and the calls that reached the server.
 * The fixture teaches the service two people, starts the module and clears the recorded UI, so a
 * test sees just its own submissions. A minor's submission stops at a warning dialog, so those
 * tests run the hub until it opens, answer it and then await the task. Calls are told apart by op
 * code: 162 submits, 163 asks for the record, 165 reports a child's play.
 */
#include <gmock/gmock.h>

#include "orvalis/base/io/file.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "tests/realname/agent/agent_fixture.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using RealName::EasyRealNameAgent;
using RealName::RealNameResult;
using RealName::VerifyResult;
using RealName::Config::IdentifyType;
using RealName::Config::RealNameVerifyType;
using RealName::PlayerData::PlayerBirthNameData;
using RealName::Sundry::RealNameSundry;
using sandbox::RealNameService;
using Utils::TimeUtil;

constexpr const char* kName = "王小明";
constexpr const char* kRefusedAdult = "110105198505050011";

struct Verification : Test {
  Verification() {
    EasyRealNameAgent::VerifyRealNameResultEvent() += [this](VerifyResult result) { results.push_back(result); };
    world.service.Know(ids::kBorn2010June15,
                       {kName, TimeUtil::Unix(DateTime(2010, 6, 15)), RealNameService::Verdict::Verified});
    world.service.Know(ids::kBorn1990,
                       {kName, TimeUtil::Unix(DateTime(1990, 1, 1)), RealNameService::Verdict::Verified});
    world.Start();
    // The first start has already opened the "logic" window; without this, the window list would
    // not begin with the submission's own.
    world.ui.Clear();
  }

  Task<RealNameResult> Submit(const std::string& name, const std::string& id,
                              IdentifyType type = IdentifyType::IdCard) {
    return EasyRealNameAgent::VerifyRealNameInfo(name, id, type);
  }

  std::size_t SetCalls() const {
    std::size_t count = 0;
    for (const auto& call : world.servers.Sdk.Calls()) count += call.OpCode == 162;
    return count;
  }

  // The birth date counts as a secret too: 1276531200 is 2010-06-15 00:00 at UTC+8, which is
  // 2010-06-14 16:00 at UTC.
  void ExpectNoSecretInTheLog() {
    for (const std::string& line : world.realName.hub.Console().Lines()) {
      EXPECT_THAT(line, Not(AnyOf(HasSubstr(kName), HasSubstr(ids::kBorn2010June15), HasSubstr("1276531200"))));
    }
  }

  AgentWorld world;
  std::vector<VerifyResult> results;
};

TEST_F(Verification, AMinorIsWarnedThenVerifiedByTheServerAndMasked) {
  // The line ends stand for pasted input; the event checked below carries the name and id without
  // them.
  const Task<RealNameResult> submission = Submit(std::string(kName) + "\r\n", std::string(ids::kBorn2010June15) + "\n");
  world.realName.hub.RunUntil([&] { return !world.ui.Dialogs.empty(); });
  EXPECT_THAT(world.ui.Dialogs[0].Content, HasSubstr("未成年人游玩限制如下"));
  // Cancel accepts the warning and goes on. Confirm would send the player back to rewrite the
  // input and end the submission as a failure.
  world.ui.Cancel();
  EXPECT_EQ(world.Await(submission), (RealNameResult{true, "设置实名成功"}));

  const auto record = PlayerBirthNameData::Data();
  // The event carries the plain name, while the record in memory holds a mask and the file must
  // not contain the name.
  EXPECT_EQ(record->Name, "***");
  EXPECT_EQ(record->BirthUnix, TimeUtil::Unix(DateTime(2010, 6, 15)));
  EXPECT_THAT(io::ReadTextFile(PlayerBirthNameData::SaveFolder() / "PlayerBirthNameDatas.json"), Not(HasSubstr(kName)));
  ASSERT_THAT(results, SizeIs(1));
  EXPECT_EQ(results[0].Name, kName);
  EXPECT_EQ(results[0].PersonId, ids::kBorn2010June15);
  EXPECT_THAT(world.ui.Toasts, Contains("设置实名成功"));
  EXPECT_EQ(world.ui.Loadings, 0);
  ExpectNoSecretInTheLog();
}

TEST_F(Verification, InputIsRefusedBeforeAnyCheck) {
  // A name of spaces, a name of one ideographic space (U+3000), and an id of nothing but a blank
  // and a line end: each counts as empty.
  const struct {
    std::string Name, Id;
    std::string Message;
  } cases[] = {{"   ", ids::kBorn1990, "设置实名失败：请填写有效的姓名。"},
               {"\u3000", ids::kBorn1990, "设置实名失败：请填写有效的姓名。"},
               {kName, " \r\n", "设置实名失败：请填写有效的证件信息。"}};
  for (const auto& row : cases) {
    EXPECT_EQ(world.Await(Submit(row.Name, row.Id)), (RealNameResult{false, row.Message}));
  }
  EXPECT_EQ(SetCalls(), 0U);
  EXPECT_THAT(results, Each(Field(&VerifyResult::Success, false)));

  world.realName.Rules().RealNameInfoFrom = RealName::Config::RealNameInfoFrom::Channel;
  EXPECT_EQ(world.Await(Submit(kName, ids::kBorn1990)), (RealNameResult{false, "尝试打开渠道实名界面"}));
  EXPECT_THAT(world.ui.Windows, ElementsAre("logic"));
}

TEST_F(Verification, AChildWhoRewritesIsNeverChecked) {
  const Task<RealNameResult> submission = Submit(kName, ids::kBorn2010June15);
  world.realName.hub.RunUntil([&] { return !world.ui.Dialogs.empty(); });
  world.ui.Confirm();
  EXPECT_EQ(world.Await(submission), (RealNameResult{false, "请重新输入实名信息"}));
  EXPECT_EQ(SetCalls(), 0U);
}

TEST_F(Verification, APendingAnswerIsAskedAgainAfterFourSecondsAndTheLogicRunsOn) {
  world.service.Know(ids::kBorn1999, {kName, TimeUtil::Unix(DateTime(1999, 1, 1)), RealNameService::Verdict::Pending});
  int pendings = 0;
  EasyRealNameAgent::EnterPendingEvent() += [&] { ++pendings; };
  const Task<RealNameResult> submission = Submit(kName, ids::kBorn1999);
  world.realName.hub.RunUntil([&] { return pendings == 1; });
  EXPECT_TRUE(EasyRealNameAgent::IsPauseLogic());
  EXPECT_TRUE(PlayerBirthNameData::IsPending());
  const auto asks = [&] {
    std::size_t count = 0;
    for (const auto& call : world.servers.Sdk.Calls()) count += call.OpCode == 163;
    return count;
  };
  // The start-up has already asked with 163, so only the growth from here on counts.
  const std::size_t before = asks();
  // 39 steps of 100 ms leave the count as it was; the next step completes the 4 seconds and one
  // more ask follows.
  world.realName.hub.Advance(3900ms, 100ms);
  EXPECT_EQ(asks(), before);
  world.realName.hub.Advance(100ms);
  world.realName.hub.RunUntil([&] { return asks() > before; });
  EXPECT_EQ(asks(), before + 1);

  // The asking gives up in the end: the submission fails as still pending, yet the pause is lifted
  // and the window hidden although no verdict came.
  world.realName.hub.AdvanceUntil([&] { return submission.IsDone(); });
  EXPECT_EQ(std::move(submission).Wait(), (RealNameResult{false, "实名认证中"}));
  EXPECT_FALSE(EasyRealNameAgent::IsPauseLogic());
  EXPECT_EQ(world.ui.Hidden, 1);

  world.service.Decide(ids::kBorn1999, RealNameService::Verdict::Verified);
  world.Await(EasyRealNameAgent::GetRealNameInfo());
  EXPECT_FALSE(PlayerBirthNameData::IsPending());
  EXPECT_TRUE(PlayerBirthNameData::IsVerified());
}

TEST_F(Verification, ARefusalChangesNothingButTheChangesLeft) {
  world.service.Know(kRefusedAdult, {"李四", 0, RealNameService::Verdict::Refused});
  EXPECT_EQ(world.Await(Submit("李四", kRefusedAdult)),
            (RealNameResult{false, "设置实名失败：请使用有效的身份证信息。"}));
  EXPECT_FALSE(PlayerBirthNameData::IsVerified());

  EXPECT_TRUE(world.Await(Submit(kName, ids::kBorn1990)).Success);
  // The second item is the number of changes left. At 0 the next submission costs one call to the
  // server and then fails; the re-verification test sets 1 and gets through.
  world.service.SetRecord("official_dev-1", {TimeUtil::Unix(DateTime(1990, 1, 1)), 0, 1, false, ids::kBorn1990});
  const int hiddenBefore = world.ui.Hidden;
  const std::size_t callsBefore = world.servers.Sdk.Calls().size();
  EXPECT_EQ(world.Await(Submit(kName, ids::kBorn1990)), (RealNameResult{false, "设置实名失败：更改次数已达上限。"}));
  EXPECT_EQ(world.servers.Sdk.Calls().size(), callsBefore + 1);
  EXPECT_EQ(world.ui.Hidden, hiddenBefore + 1);
  EXPECT_EQ(PlayerBirthNameData::Data()->RemainModifyTimes, 0U);
}

TEST_F(Verification, AReVerificationTellsTheAgesAndAVisitorBecomingAChildIsReportedOnce) {
  world.realName.Rules().ChildrenAdditionUploadData = {true, 5};
  std::vector<std::pair<int, int>> changes;
  EasyRealNameAgent::ChangeRealNameEvent() +=
      [&](std::int32_t before, std::int32_t after) { changes.emplace_back(before, after); };
  const Task<RealNameResult> first = Submit(kName, ids::kBorn2010June15);
  world.realName.hub.RunUntil([&] { return !world.ui.Dialogs.empty(); });
  world.ui.Cancel();
  world.Await(first);
  // The report of the child's play can arrive after the submission has ended, so the hub must keep
  // running for it.
  world.servers.RunThroughRetries([&] { return world.service.PlayedTimeOf("official_dev-1").has_value(); });
  EXPECT_THAT(changes, IsEmpty());

  // Grants one more change. The first dialog stays in the list, so the second warning has opened
  // once the size is 2.
  world.service.SetRecord("official_dev-1", {TimeUtil::Unix(DateTime(2010, 6, 15)), 1, 1, false, ids::kBorn2010June15});
  const Task<RealNameResult> second = Submit(kName, ids::kBorn2010June15);
  world.realName.hub.RunUntil([&] { return world.ui.Dialogs.size() >= 2; });
  world.ui.Cancel();
  EXPECT_TRUE(world.Await(second).Success);
  // Born on 2010-06-15, a player is 13 from 2023-06-15 to 2024-06-14, so the sandbox clock must
  // fall in that year.
  EXPECT_THAT(changes, ElementsAre(std::pair(13, 13)));
  std::size_t reports = 0;
  for (const auto& call : world.servers.Sdk.Calls()) reports += call.OpCode == 165;
  EXPECT_EQ(reports, 1U);
}

TEST_F(Verification, AVerifiedMinorIsToldTheTimeLeftOrThatPlayIsOver) {
  auto& rules = world.realName.Rules();
  rules.IsOpenPlayTimeAddition = true;
  rules.UseMaxCacheAge = false;
  rules.CanChangeRealName = true;
  rules.ChildrenPlayDayLimit = {{8, 18, DayOfWeek::Friday, 20, 21, true}};
  // A Friday at 20:20, inside the 20 to 21 window for ages 8 to 18, leaves 21:00 - 20:20 = 40
  // minutes.
  RealNameSundry::SetNow(DateTime(2024, 3, 8, 20, 20, 0));
  const Task<RealNameResult> submission = Submit(kName, ids::kBorn2010June15);
  world.realName.hub.RunUntil([&] { return !world.ui.Dialogs.empty(); });
  world.ui.Cancel();
  world.Await(submission);
  ASSERT_THAT(world.ui.Dialogs, SizeIs(2));
  EXPECT_THAT(world.ui.Dialogs[1].Content, HasSubstr("剩余时间40分钟。"));
  EXPECT_EQ(world.ui.Dialogs[1].Option, Common::DialogOption::OnlyAgreeBtn);
  EXPECT_TRUE(EasyRealNameAgent::IsPauseLogic());
  world.ui.Confirm();
  EXPECT_FALSE(EasyRealNameAgent::IsPauseLogic());

  // Past nine the dialog refuses; leaving it without quitting hands over to the game, whose failure is only logged.
  RealNameSundry::SetNow(DateTime(2024, 3, 8, 21, 0, 0));
  EasyRealNameAgent::CADPAEvent() += [] { throw std::runtime_error("game"); };
  // Calling the follow-up step directly repeats it without another submission. At 21:00 sharp play
  // is already over, so the end hour is not part of the window.
  EasyRealNameAgent::AfterVerifyRealNameResultEvent({true, "ok"});
  EXPECT_EQ(world.ui.Dialogs.back().Title, "系统提示");
  EXPECT_EQ(world.ui.Dialogs.back().Cancel.Text, "我知道了");
  world.ui.Cancel();
  EXPECT_FALSE(EasyRealNameAgent::IsPauseLogic());
  EXPECT_THAT(world.realName.hub.Console().Errors(), Contains(StartsWith("CADPAEvent Get Err:")));
  EasyRealNameAgent::AfterVerifyRealNameResultEvent({true, "ok"});
  // Confirm on the same dialog opens the "Tips修改" window instead of handing over to CADPAEvent.
  world.ui.Confirm();
  EXPECT_THAT(world.ui.Windows, ElementsAre("Tips修改"));
}

// A strategy that fails still ends the submission, with its failure, and takes the loading window down.
TEST_F(Verification, AFailingStrategyEndsTheSubmission) {
  world.realName.Rules().RealNameVerifyType = RealNameVerifyType::NotCheck;
  const auto folder = PlayerBirthNameData::SaveFolder();
  std::filesystem::remove_all(folder);
  // A plain file now stands where the save folder was, so writing the record must fail.
  io::ReplaceFile(folder, "not a folder");
  const Task<RealNameResult> submission = Submit("张三", ids::kBorn1990, IdentifyType::Passport);
  world.realName.hub.RunUntil([&] { return submission.IsDone(); });
  EXPECT_TRUE(submission.Failure());
  EXPECT_EQ(world.ui.Loadings, 0);
}

}  // namespace
}  // namespace Orvalis::test
