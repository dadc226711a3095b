/*
 * Checks the limits on playing and paying that depend on a player's age, and the dialogs and
 * windows that go with them. EasyRealNameAgent is called through static functions, which work on
 * the runtime that the fixture's AgentWorld sets up. A test sets the rules, the clock and the
 * player's birth date, calls the agent, and reads its verdict and what `world.ui` recorded. Only
 * the restart test goes through the server and the module's start-up.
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
using RealName::Config::IdentifyType;
using RealName::PlayerData::DataFrom;
using RealName::PlayerData::PlayerBirthNameData;
using RealName::PlayTimePurchaseStrategy::PurchaseVerdict;
using RealName::Sundry::RealNameSundry;
using Utils::TimeUtil;

struct Limits : Test {
  // `world` is constructed before this body runs, so both settings reach its runtime. The fixed
  // date is a Friday, which the play-time test relies on.
  Limits() {
    world.realName.Rules().UseMaxCacheAge = false;
    RealNameSundry::SetNow(DateTime(2024, 3, 15, 12, 0, 0));
  }

  // The birthday is 1 January, so at the fixture's date in March 2024 the player is exactly this
  // old: Aged(12) means born on 1 January 2012.
  static void Aged(int years) {
    const auto record = PlayerBirthNameData::Data();
    record->BirthUnix = TimeUtil::Unix(DateTime(2024 - years, 1, 1));
    record->DataFrom = DataFrom::OrvalisServer;
  }

  AgentWorld world;
};

TEST_F(Limits, WithTheFunctionOffEveryoneMayPlayADayAndPayAnything) {
  world.realName.Rules().IsOpenRealNameTotalFunction = false;
  Aged(7);
  // A whole day, 24 * 60 * 60 seconds. Below, the amount left is the largest float, so even 1e9
  // passes, and nothing is shown although the second argument asks for it.
  EXPECT_EQ(EasyRealNameAgent::CanPlay().RemainSeconds, 86400);
  EXPECT_EQ(EasyRealNameAgent::CanPlayWithCADPA().RemainSeconds, 86400);
  EXPECT_EQ(EasyRealNameAgent::CanPurchase(1e9F, true).Remain, 3.4028235e38F);
  EXPECT_THAT(world.ui.Windows, IsEmpty());
  EXPECT_THAT(world.ui.PurchaseRefusals, IsEmpty());
}

TEST_F(Limits, TheAgeGateComesFirst) {
  auto& rules = world.realName.Rules();
  rules.IsOpenCADPALimit = true;
  // With the play limit off, a refusal can only come from the age gate. Its bound is exclusive: 11
  // is refused at 12, and 12 is let in.
  rules.LimitChildrenPlay = false;
  rules.AgeOfCADPA = 12;
  Aged(11);
  const auto refused = EasyRealNameAgent::CanPlayWithCADPA();
  EXPECT_FALSE(refused.Allowed);
  EXPECT_TRUE(refused.RefusedByAge);
  EXPECT_THAT(refused.Message, StartsWith("本游戏暂不支持实名认证为12周岁以下的用户登录游玩。12周岁及以上"));
  Aged(12);
  EXPECT_TRUE(EasyRealNameAgent::CanPlayWithCADPA().Allowed);
}

TEST_F(Limits, AgeTestsOfASubmission) {
  // At this date the bound lies between the first two rows: 2028 - 2010 = 18 is no child, 2028 -
  // 2011 = 17 is one.
  RealNameSundry::SetNow(DateTime(2028, 1, 1));
  const struct {
    std::string Name, Id;
    IdentifyType Type;
    bool Child;
  } cases[] = {
      {"张三", "2010/12/31", IdentifyType::BirthDay, false},
      {"张三", "2011/1/1", IdentifyType::BirthDay, true},
      {"张三", "2011-1-1", IdentifyType::BirthDay, false},
      {"张三", "2030/1/1", IdentifyType::BirthDay, false},
      {"张三", "2011/x/1", IdentifyType::BirthDay, false},
      {"张三", ids::kBorn2012, IdentifyType::IdCard, true},
      {"张三A", ids::kBorn2012, IdentifyType::IdCard, false},
      {"张 三", ids::kBorn2012, IdentifyType::IdCard, false},
      {"张三", "abc", IdentifyType::IdCard, false},
      {" ", ids::kBorn2012, IdentifyType::IdCard, false},
      {"张三", ids::kBorn2012, IdentifyType::Passport, false},
  };
  // False does not mean grown up: names or ids that cannot be used, dates that are malformed or in
  // the future, and passports all give it too.
  for (const auto& row : cases) {
    EXPECT_EQ(EasyRealNameAgent::IsChild(row.Name, row.Id, row.Type), row.Child) << row.Name << " " << row.Id;
  }
  EXPECT_TRUE(EasyRealNameAgent::IsCADPAAllowed("张三", "2021/1/1", IdentifyType::BirthDay));
  // Turns the answer off as a whole: the same card counted as a child's above.
  EasyRealNameAgent::SetNeedWarChild(false);
  EXPECT_FALSE(EasyRealNameAgent::IsChild("张三", ids::kBorn2012, IdentifyType::IdCard));
}

TEST_F(Limits, TheStartUpDialogsHoldTheTickUntilAButtonIsPressed) {
  auto& rules = world.realName.Rules();
  rules.IsOpenPlayTimeAddition = true;
  Aged(12);
  // A failed verification opens no dialog; only a successful result does.
  EasyRealNameAgent::CheckCADPALimit({false, "refused"}, false);
  EXPECT_THAT(world.ui.Dialogs, IsEmpty());

  EasyRealNameAgent::CheckCADPALimit({true, {}}, false);
  ASSERT_THAT(world.ui.Dialogs, SizeIs(1));
  EXPECT_EQ(world.ui.Dialogs[0].Title, "系统提示");
  EXPECT_EQ(world.ui.Dialogs[0].Option, Common::DialogOption::OnlyDisAgreeBtn);
  EXPECT_EQ(world.ui.Dialogs[0].Cancel.Text, "我知道了");
  EXPECT_TRUE(EasyRealNameAgent::IsPauseLogic());
  // While the dialog is open a plain resume has no effect; only its button releases the tick.
  EasyRealNameAgent::ResumeLogic();
  EXPECT_TRUE(EasyRealNameAgent::IsPauseLogic());

  // What the game does on leaving must not keep the tick held.
  EasyRealNameAgent::CADPAEvent() += [] { throw std::runtime_error("game"); };
  // The handler throws while the button is being handled. The tick is released all the same, and
  // the exception ends up in the log.
  world.ui.Cancel();
  EXPECT_FALSE(EasyRealNameAgent::IsPauseLogic());
  EXPECT_THAT(world.realName.hub.Console().Errors(), Contains(StartsWith("CADPAEvent Get Err:")));

  // Forced quitting changes the text of the dialog's only button and makes it quit the game.
  rules.IsAdditionForceQuit = true;
  EasyRealNameAgent::CheckCADPALimit({true, {}}, true);
  EXPECT_EQ(world.ui.Dialogs.back().Cancel.Text, "退出游戏");
  world.ui.Cancel();
  EXPECT_EQ(world.ui.Quits, 1);
}

TEST_F(Limits, ThePlayTimeDialogTellsTheTimeLeftAndNoneWithoutALimit) {
  auto& rules = world.realName.Rules();
  rules.IsOpenPlayTimeAddition = true;
  rules.ChildrenPlayDayLimit = {{8, 18, DayOfWeek::Friday, 20, 21, true}};
  Aged(12);
  // Friday at 20:15, with the rule ending at 21: 45 minutes are left.
  RealNameSundry::SetNow(DateTime(2024, 3, 15, 20, 15, 0));
  EasyRealNameAgent::CheckCADPALimit({true, {}}, true);
  ASSERT_THAT(world.ui.Dialogs, SizeIs(1));
  EXPECT_THAT(world.ui.Dialogs[0].Content, HasSubstr("剩余时间45分钟。"));
  world.ui.Confirm();
  EXPECT_FALSE(EasyRealNameAgent::IsPauseLogic());

  rules.LimitChildrenPlay = false;
  EasyRealNameAgent::CheckCADPALimit({true, {}}, true);
  EasyRealNameAgent::AfterVerifyRealNameResultEvent({true, "ok"});
  // Still the one dialog from before: without a limit, neither call opens another or holds the
  // tick.
  EXPECT_THAT(world.ui.Dialogs, SizeIs(1));
  EXPECT_FALSE(EasyRealNameAgent::IsPauseLogic());
}

TEST_F(Limits, StrictModeWithoutTheServersTimeShowsOnlyTheAgeRefusal) {
  auto& rules = world.realName.Rules();
  rules.IsOpenPlayTimeAddition = true;
  // The test never runs the start-up, so no time has come from the server, and the clock set by
  // the fixture does not stand in for it.
  RealNameSundry::SetUseStricMode(true);
  Aged(12);
  EasyRealNameAgent::CheckCADPALimit({true, {}}, true);
  EXPECT_THAT(world.ui.Dialogs, IsEmpty());
  rules.IsOpenCADPALimit = true;
  // One above the player's 12, so the age gate refuses. That needs no play time and is shown even
  // now.
  rules.AgeOfCADPA = 13;
  EasyRealNameAgent::CheckCADPALimit({true, {}}, true);
  EXPECT_THAT(world.ui.Dialogs, SizeIs(1));
}

TEST_F(Limits, ASpendingRefusalAsksForVerificationOnlyWhenTold) {
  // No birth record is set here, so the player counts as unverified. Both calls refuse; the second
  // argument only decides whether the window and the message appear.
  EXPECT_FALSE(EasyRealNameAgent::CanPurchase(6, false).Allowed);
  EXPECT_THAT(world.ui.Windows, IsEmpty());
  EXPECT_THAT(world.ui.PurchaseRefusals, IsEmpty());
  EXPECT_FALSE(EasyRealNameAgent::CanPurchase(6, true).Allowed);
  EXPECT_THAT(world.ui.Windows, ElementsAre("logic"));
  EXPECT_THAT(world.ui.PurchaseRefusals, ElementsAre("请先实名再进行充值"));
}

TEST_F(Limits, AMinorsMonthlySpendingSurvivesARestart) {
  world.realName.Rules().ChildrenAdditionUploadData = {true, 5};
  Aged(12);
  // Writes the birth record out, so that the player is still known as a minor after the restart.
  PlayerBirthNameData::Save();
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(EasyRealNameAgent::CanPurchase(50, true).Allowed);
    // CanPurchase books nothing itself. The fourth round goes from 150 to exactly 200, which is
    // still allowed.
    EasyRealNameAgent::AddPurchase(50);
  }
  // Restarting before the upload has arrived would lose what the server is meant to give back.
  world.servers.RunThroughRetries([&] { return world.service.PlayedTimeOf("official_dev-1").has_value(); });
  world.Restart();
  // Restart repeats only what Prepare sets, so the two settings from the fixture's constructor are
  // made again, before the start-up reads them.
  world.realName.Rules().UseMaxCacheAge = false;
  RealNameSundry::SetNow(DateTime(2024, 3, 15, 12, 0, 0));
  world.Start();
  const PurchaseVerdict verdict = EasyRealNameAgent::CanPurchase(50, true);
  EXPECT_FALSE(verdict.Allowed);
  EXPECT_THAT(verdict.Message, HasSubstr("每月充值金额累计不得超过200元"));
  EXPECT_THAT(world.ui.PurchaseRefusals, SizeIs(1));
  // Four times 50 uses up the 200 of the month: 200 - 200 = 0.
  EXPECT_EQ(EasyRealNameAgent::GetCurrectData().RemainAmount, 0);
}

TEST_F(Limits, LeavingARefusalOpensTheConfiguredSceneOrQuits) {
  std::vector<std::string> scenes;
  UI::CommonUiUtil::OpenScene() += [&](std::string scene) { scenes.push_back(scene); };
  // No scene is configured yet, so the game quits; once a name is set, the scene is opened
  // instead.
  EasyRealNameAgent::AdditionGotoSceneOrQuit();
  EXPECT_EQ(world.ui.Quits, 1);
  world.realName.Rules().AdditionGotoSceneName = "Lobby";
  EasyRealNameAgent::AdditionGotoSceneOrQuit();
  EXPECT_THAT(scenes, ElementsAre("Lobby"));
}

}  // namespace
}  // namespace Orvalis::test
