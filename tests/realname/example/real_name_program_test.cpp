/*
 * Plays the example program from start to quit against sandboxed servers, a settable clock and a
 * simulated player, and checks what that player sees and what the game is told. The fixture writes
 * one set of rules to the package and to the content network, starts the program and waits for the
 * agent. The tests then move local time, fill in the form, press dialog buttons, and read texts,
 * toasts and console lines. Changes to `rules` must come before Launch, which serialises them;
 * after it, a test edits RealNameConfig::Config() instead. The verification service must know a
 * person before the form is sent.
 */
#include "orvalis/realname/example/real_name_program.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/json/json.h"
#include "orvalis/common/config/common_wrapper.h"
#include "orvalis/common/localization/localization.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/localization/terms.h"
#include "orvalis/platform/ui/host/input.h"
#include "orvalis/realname/agent/real_name_ui_util.h"
#include "orvalis/realname/host/host_real_name.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "orvalis/realname/records/real_name_wrapper.h"
#include "orvalis/realname/rules/real_name_config_manager.h"
#include "orvalis/realname/views/internal/addition_info_view.h"
#include "orvalis/realname/views/internal/host_real_name_ui_util.h"
#include "sample/game/real_name.h"
#include "sandbox/backend/real_name_rules.h"
#include "sandbox/player/player.h"
#include "tests/realname/agent/agent_fixture.h"
#include "tests/support/chinese_script.h"
#include "tools/pack/config_packer.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using ::HostRealName::UI::AdditionInfoView;
using ::HostRealName::UI::HostRealNameUiUtil;
using RealName::EasyRealNameAgent;
using RealName::HostRealName;
using RealName::RealNameUiUtil;
using RealName::Config::RealNameConfig;
using RealName::Config::RealNameConfigManager;
using RealName::Example::RealNameProgram;
using RealName::PlayerData::PlayerBirthNameData;
using sandbox::RealNameService;
using Utils::TimeUtil;

// The name is both typed into the form and registered with the service, and the log check of the
// Friday test searches for it.
constexpr const char* kName = "王小明";
constexpr const char* kForm = "VerifyRealNameView/panel/content/";
constexpr const char* kTip = "CommonAdditionTips/panel/tip/";

// Joins the two parts as they stand, so `view` has to end with a slash: In(kTip, "desc/Text")
// gives "CommonAdditionTips/panel/tip/desc/Text".
std::string In(const char* view, std::string_view path) { return view + std::string(path); }

// Points the module's rule fetch at the sandbox server, so the rules come from what the fixture
// put there.
HubOptions ContentOn(const sandbox::Server& server) {
  HubOptions options;
  options.Settings.RealName.RuleContentUrl = server.Url();
  return options;
}

/// The example program on the sandbox's servers, with rules for minors that the package and the content network both
/// hold, and a player on the real templates. It is a development build, whose common log the console shows.
struct Program : Test {
  Program() {
    hub.Device().Edit([](sandbox::DeviceFacts& facts) { facts.Mode.IsDevelopmentBuild = true; });
    rules.IsOpenRealNameTotalFunction = true;
    rules.IsOpenPlayTimeAddition = true;
    rules.IsAdditionForceQuit = true;
    rules.RealNameVerifyType = RealName::Config::RealNameVerifyType::ServerCheck;
    rules.DefaultRealNameSvr = sandbox::BaseServers::kSdk.Text();
    // The tests of play time rest on this one entry: a Friday window from 20 to 21 o'clock. The
    // player born on 1 January 2012 is twelve in March 2024 and falls under it.
    rules.ChildrenPlayDayLimit = {{8, 18, DayOfWeek::Friday, 20, 21, true}};
    // With both calendars empty here and in the holiday file, no listed date shifts the window,
    // and the weekday decides.
    rules.VocationDays.clear();
    rules.WorkingDays.clear();
    folders.PutHolidays(R"({"VacationDays": [], "WorkingDays": []})");
  }

  // An error on the console fails the test that logged it. A test that provokes one must check it
  // and clear the console before it ends.
  void TearDown() override { EXPECT_THAT(hub.Console().Errors(), IsEmpty()); }

  /// Packs the rules, puts them on the content network, and starts the program as a game does after sign-in, or as
  /// `start` does.
  void Launch(void (*start)() = [] { RealNameProgram::Instance().Init(); }) {
    // The rules are taken as they stand at this moment, and the same text goes into both copies
    // below.
    const std::string record = json::Write(rules);
    // The packaged layout is indirect: the channel "official" gives index 0, which picks the first
    // entry of the array. The network layout further down maps the channel straight to its rules.
    io::ReplaceFile(hub.DataFolder() / "rules.json",
                    R"({"Channel2HostRealNameConfigIndex": {"official": 0},
                        "HostRealNameConfigs": [{"ConfigName": "mainland", "RealNameConfig": )" +
                        record + "}]}");
    // The package is sealed with kRuleKey, and the network copy is enciphered with the same key.
    tools::PackConfig(hub.DataFolder() / "rules.json", device::PackagedFolder() / "rnjax.bytes", {kRuleKey, ""});
    folders.PutRules(
        crypto::EncryptDesText(R"({"Channel2RealNameConfig": {"official": )" + record + "}}", kRuleKey, ""));
    // Both copies are in place before the start, which may read either of them.
    start();
    // The rule fetch, then the agent's start-up, which the host component begins in its first frame.
    world.servers.RunThroughRetries([] { return EasyRealNameAgent::IsInit(); });
    // One more frame after the agent reports itself started, before a test looks for its views.
    Frames();
  }

  /// A new launch on the same files.
  void Relaunch() {
    // The world restarts before Launch, which writes the rules anew, so edits made to `rules` in
    // between would take effect.
    world.Restart();
    Launch();
  }

  /// Local time is UTC+8.
  void SetLocalTime(DateTime local) { hub.Clock().SetUtcNow(local.AddHours(-8)); }

  void Frames(int count = 1) { hub.Frames(count); }
  // Gives an empty handle when the canvas has no such node. Shows allows for that, but a read or
  // click does not check, so tests assert Shows first where the view may be missing.
  Handle<SceneObject> At(std::string_view path) { return HostRealNameUiUtil::GetRealNameCanvas()->Find(path); }
  bool Shows(std::string_view path) {
    const Handle<SceneObject> node = At(path);
    // A node under a hidden parent counts as not shown, even if it is active itself.
    return node && node->IsActiveInTree();
  }
  // Open dialogs share one name, so a path cannot tell them apart. The last active child of that
  // name is taken, and the handle is empty when no dialog is open.
  Handle<SceneObject> LastDialog() {
    Handle<SceneObject> last;
    for (const auto& child : HostRealNameUiUtil::GetRealNameCanvas()->Children()) {
      if (child->Name() == "UIWindowDialog" && child->IsActiveInTree()) last = Handle<SceneObject>(child.get());
    }
    return last;
  }
  std::string DialogText() {
    // A dialog may open some frames after its cause. One that is already open ends the wait at
    // once, so the earlier dialog has to be pressed away before the next is read.
    hub.RunUntil([&] { return static_cast<bool>(LastDialog()); });
    return player.Read(LastDialog()->Find("DialogContent/Content"));
  }
  // Does not wait, so the dialog must be open already.
  void PressDialog(const char* button) {
    player.Click(LastDialog()->Find(std::string("DialogContent/Btns/") + button));
  }

  /// Confirms the guide and verifies `id` in the form.
  void VerifyInTheForm(const char* id) {
    // A failed ASSERT returns from this helper and not from the calling test, which still runs on
    // to its own checks.
    ASSERT_TRUE(Shows("RealNameGuideView"));
    player.Click(At("RealNameGuideView/panel/info/btn_group/btn_confirm"));
    ASSERT_TRUE(Shows("VerifyRealNameView"));
    player.Fill(At(In(kForm, "name/InputField")), kName);
    player.Fill(At(In(kForm, "id/InputField")), id);
    // The helper ends with the click. Handling the warning dialog and waiting for the service are
    // left to the caller.
    player.Click(At(In(kForm, "btn_group/btn_confirm")));
  }

  /// Verifies a twelve-year-old, who is warned and then told the time left, `timeLeft`.
  void VerifyAMinor(std::string_view timeLeft) {
    // The service is told first, since the form is checked against what it knows of this id.
    world.service.Know(ids::kBorn2012,
                       {kName, TimeUtil::Unix(DateTime(2012, 1, 1)), RealNameService::Verdict::Verified});
    VerifyInTheForm(ids::kBorn2012);
    EXPECT_THAT(DialogText(), HasSubstr("未成年"));
    // Whatever its name suggests, this button carries the verification on: the wait below ends
    // with the player verified.
    PressDialog("DisAgreeBtn");
    // Waits for the record and for the form to close, so the dialog read next is the one that
    // follows the verification.
    world.servers.RunThroughRetries([&] { return PlayerBirthNameData::IsVerified() && !Shows("VerifyRealNameView"); });
    EXPECT_THAT(DialogText(), HasSubstr(timeLeft));
    PressDialog("AgreeBtn");
  }

  // The order of the members matters. The server comes first because `folders` and `world` are
  // built from it, `hub` refers into `world`, and `player` steps frames through `hub`. Destruction
  // runs backwards, so the server outlives the world that fetches from it.
  sandbox::Server content;
  sandbox::RealNameRuleFolders folders{content, "demo", "/game-test"};
  AgentWorld world{ContentOn(content)};
  TestHub& hub = world.realName.hub;
  // A copy, so that a test's edits do not touch the default record itself.
  RealNameConfig rules = *RealNameConfig::GetDefaultConfig();
  sandbox::Player player{[this] { Frames(); }};
};

// A second Init must add no handler to the module's events. Otherwise one verification would reach
// the game twice, which the login count at the end would also show.
TEST_F(Program, InitOnceSendsEachVerificationToTheGameOnce) {
  int logins = 0;
  RealNameProgram::LoginOrvalEvent() += [&] { ++logins; };
  rules.IsOpenPlayTimeAddition = false;
  rules.IsOpenRealNameTotalFunction = true;
  Launch();
  // Counted after the first Init, so the comparison below shows just what the second one adds.
  const std::size_t shows = RealNameUiUtil::ShowRealNameWindowEvent().Count();
  const std::size_t results = EasyRealNameAgent::VerifyRealNameResultEvent().Count();
  RealNameProgram::Instance().Init();
  EXPECT_EQ(RealNameUiUtil::ShowRealNameWindowEvent().Count(), shows);
  EXPECT_EQ(EasyRealNameAgent::VerifyRealNameResultEvent().Count(), results);
  EXPECT_THAT(Localize::Localization::Instance().GetNetLocalization("realname/ui_desc_changed", "English", ""),
              StartsWith("You can change your real-name details only once"))
      << "the module's terms are in";

  // Without play limits there is no guide: the start-up asks for the form at once.
  EXPECT_FALSE(Shows("RealNameGuideView"));
  ASSERT_TRUE(Shows("VerifyRealNameView"));
  EXPECT_TRUE(EasyRealNameAgent::IsPauseLogic()) << "the form holds the tick";
  // An adult gets no warning about limits, so the test goes from the click straight to the
  // service's answer with no dialog to press.
  world.service.Know(ids::kBorn1990, {kName, TimeUtil::Unix(DateTime(1990, 1, 1)), RealNameService::Verdict::Verified});
  player.Fill(At(In(kForm, "name/InputField")), kName);
  player.Fill(At(In(kForm, "id/InputField")), ids::kBorn1990);
  player.Click(At(In(kForm, "btn_group/btn_confirm")));
  world.servers.RunThroughRetries([&] { return !Shows("VerifyRealNameView"); });
  EXPECT_TRUE(PlayerBirthNameData::IsAdult());
  EXPECT_EQ(logins, 1);
  EXPECT_FALSE(EasyRealNameAgent::IsPauseLogic());
  EXPECT_TRUE(world.service.RecordOf("official_dev-1"));
}

// Takes both wrappers away, then puts them back one at a time, to see that each entry point names
// the calls it still lacks and that a failed start does not block a later one.
TEST_F(Program, WithoutTheGamesWrappersTheStartFailsAtOnceNamingTheCallsAndMayBeCalledAgain) {
  // Kept so that the fixture's own wrappers can be put back for the launch at the end.
  const auto common = Common::CommonWrapper::Wrapper();
  const auto realName = RealName::RealNameWrapper::Wrapper();
  Common::CommonWrapper::SetWrapper(nullptr, true);
  RealName::RealNameWrapper::SetWrapper(nullptr, true);
  // Gives the text of the InvalidOperationError, or "no failure" when the start returns. An
  // exception of another type passes through and fails the test.
  const auto failure = [](const auto& start) {
    try {
      start();
    } catch (const InvalidOperationError& error) {
      return std::string(error.what());
    }
    return std::string("no failure");
  };
  EXPECT_EQ(failure([] { RealNameProgram::Instance().Init(); }),
            "RealNameProgram::Init needs the game's wrappers first: call Common::CommonWrapper::SetWrapper and "
            "RealNameWrapper::SetWrapper before it.");
  // The failed Init must not leave the program marked as started, or the later launch could not go
  // through.
  EXPECT_FALSE(RealNameProgram::IsInit());

  // With the common wrapper back, the host component's own check is reached by itself, and its
  // message names the one wrapper still absent.
  Common::CommonWrapper::SetWrapper(common, true);
  EXPECT_EQ(failure([] { HostRealName::Inst()->Init(); }),
            "HostRealName::Init needs the game's wrappers first: call RealNameWrapper::SetWrapper before it.");

  RealName::RealNameWrapper::SetWrapper(realName, true);
  rules.IsOpenPlayTimeAddition = false;
  Launch();
  EXPECT_TRUE(RealNameProgram::IsInit());
  EXPECT_TRUE(Shows("VerifyRealNameView")) << "the start went on as usual";
}

// When the channel supplies the real-name details, the program shows a message in place of its
// form, unless the channel opens a window of its own.
TEST_F(Program, AChannelThatPullsNoWindowOfItsOwnGetsAToastInsteadOfTheForm) {
  rules.IsOpenPlayTimeAddition = false;
  rules.RealNameInfoFrom = RealName::Config::RealNameInfoFrom::Channel;
  Launch();
  // Drops what the launch itself reported, since the toasts are compared as a whole list.
  world.ui.Clear();
  RealNameUiUtil::ShowRealNameWindow("logic");
  Frames();
  EXPECT_FALSE(Shows("VerifyRealNameView"));
  EXPECT_THAT(world.ui.Toasts, ElementsAre("请前往对应渠道账号进行实名登记后再进入游戏"));
  ASSERT_TRUE(Shows("UITempMsg"));
  EXPECT_THAT(player.Read(At("UITempMsg")), HasSubstr("请前往对应渠道账号"));
  // The message is still up after 4 seconds and gone after 4.6, so its time on screen ends between
  // the two.
  hub.Advance(4s);
  EXPECT_TRUE(Shows("UITempMsg"));
  hub.Advance(600ms);
  EXPECT_FALSE(Shows("UITempMsg"));

  // A channel that pulls its own window gets nothing from the program.
  RealNameConfig::Config()->CanChannelPullRealNameWindow = true;
  world.ui.Clear();
  RealNameUiUtil::ShowRealNameWindow("logic");
  Frames();
  EXPECT_FALSE(Shows("VerifyRealNameView"));
  EXPECT_FALSE(Shows("UITempMsg"));
}

// Whether hiding the view resumes the tick depends on the loaded scene. In the scene that
// AdditionGotoSceneName names the pause stays, elsewhere it is lifted.
TEST_F(Program, AViewHiddenInTheSceneOfTheLimitsLeavesTheTickPaused) {
  rules.AdditionGotoSceneName = "SceneTest";
  rules.IsOpenPlayTimeAddition = false;
  Launch();
  // The launch opened the form, which pauses the tick. Hiding it gives a running tick to start
  // from.
  RealNameUiUtil::HideRealNameWindow();
  Frames();
  ASSERT_FALSE(EasyRealNameAgent::IsPauseLogic());

  AdditionInfoView::ShowInfo("UI");
  Frames();
  EXPECT_TRUE(EasyRealNameAgent::IsPauseLogic());
  hub->LoadScene("SceneTest");
  Frames();
  // The current scene is now the one the rule names, so the tick stays paused although the view is
  // gone.
  AdditionInfoView::HideInfo();
  Frames();
  EXPECT_TRUE(EasyRealNameAgent::IsPauseLogic());

  // The scene stays as it is and the rule changes instead, so the same show and hide now end with
  // the tick running.
  RealNameConfig::Config()->AdditionGotoSceneName = "Lobby";
  AdditionInfoView::ShowInfo("UI");
  Frames();
  AdditionInfoView::HideInfo();
  Frames();
  EXPECT_FALSE(EasyRealNameAgent::IsPauseLogic());
}

// The first launch on a Friday evening: the guide, the form, a minor told the time left, reminders at ten and five
// minutes, and at nine the tip whose button quits.
TEST_F(Program, AFridayEveningEndsWithTheLimitTipWhoseButtonQuits) {
  int forbidden = 0;
  RealNameProgram::ForbidPlayEvent() += [&] { ++forbidden; };
  // A quarter of an hour before the window closes at 21:00, which gives the 15 minutes the dialog
  // speaks of.
  const DateTime evening(2024, 3, 8, 20, 45, 0);
  SetLocalTime(evening);
  // Every tick then logs the records, which is where the person would show first.
  EasyRealNameAgent::SetNeedUpdateLog(true);
  Launch();
  VerifyAMinor("剩余时间15分钟");
  ASSERT_FALSE(EasyRealNameAgent::IsPauseLogic());
  EXPECT_EQ(forbidden, 0);

  // The host ticks every few seconds of real time, which the calendar follows.
  HostRealName::Inst()->RefleshRealNameLogicInterval = 0.01F;
  // Removes the toasts of the verification, so that the list below can be exact.
  world.ui.Clear();
  // Steps from 20:45:05 to 20:59:55, so the limit is not reached inside the loop. The steps land
  // on 20:50:00 at second 300 and on 20:55:00 at second 600, where ten and five minutes are left.
  for (int second = 5; second < 15 * 60; second += 5) {
    SetLocalTime(evening.AddSeconds(second));
    Frames();
  }
  EXPECT_THAT(world.ui.Toasts,
              ElementsAre("还剩余10分钟游戏时间，请合理安排游戏时间。", "还剩余5分钟游戏时间，请合理安排游戏时间。"));
  EXPECT_THAT(hub.Console().Infos(), IsSupersetOf({"EventRemindMinute 10", "EventRemindMinute 5"}));
  EXPECT_FALSE(Shows("CommonAdditionTips"));

  // Exactly 21:00:00, the end of the window, already counts as outside it.
  SetLocalTime(evening.AddMinutes(15));
  Frames(2);
  ASSERT_TRUE(Shows("CommonAdditionTips"));
  EXPECT_THAT(player.Read(At(In(kTip, "desc/Text"))), HasSubstr("20时至21时"));
  EXPECT_TRUE(EasyRealNameAgent::IsPauseLogic());
  // A lower bound, since two frames have run and the event may come with more than one tick.
  EXPECT_GE(forbidden, 1);
  EXPECT_THAT(hub.Console().Infos(), Contains("EventAddition"));
  player.Click(At(In(kTip, "btn_group/btn_quit")));
  // The quit is counted by the test's interface and does not end the process.
  EXPECT_EQ(world.ui.Quits, 1);
  EXPECT_THAT(world.service.HeartBeats(), Not(IsEmpty()));
  // The development build shows the module's log, which holds nothing of the person: neither as typed, nor as the
  // record keeps the birth, nor as the dialogs write a date.
  const std::string birthUnix = std::to_string(TimeUtil::Unix(DateTime(2012, 1, 1)));
  for (const std::string& secret :
       {std::string(kName), std::string(ids::kBorn2012), std::string("20120101"), birthUnix, std::string("2012/1/1")}) {
    EXPECT_THAT(hub.Console().Lines(), Each(Not(HasSubstr(secret)))) << secret;
  }
}

/// What a reader of one language reads along the way, from the guide to the limit tip.
struct Reader {
  // Goes to the terms as the language to set and also becomes the suffix of the test's name, so it
  // may hold only letters, digits and underscores.
  const char* Language;
  const char* GuideTitle;
  const char* GuideStart;
  const char* GuidePurchase;
  const char* FormText;
  const char* IdCard;
  const char* Warned;
  const char* WarningTitle;
  const char* Verified;
  const char* TimeLeft;
  const char* TenMinutesLeft;
  const char* Limit;
};

// The values follow the order of the fields. GuideTitle, IdCard, WarningTitle, Verified and
// TenMinutesLeft are compared as whole texts, GuideStart as a beginning, and the others as a part
// of a longer text.
const Reader kReaders[] = {
    {"English", "Play Healthy", "Real-name limits:", "Players under 8 cannot make purchases.",
     "verify their real name with a valid identity card", "ID card", "Minors are limited as follows", "Notice",
     "Real name verified", "you have 15 min left.", "You have 10 minutes of play left. Please plan your time well.",
     "minors may play only from 20:00 to 21:00"},
    {"ChineseTraditional", "健康遊戲提示", "實名限制：", "未滿8週歲的用戶不能儲值。",
     "需使用真實有效的身分證資訊進行實名認證", "身分證", "未成年人遊玩限制如下", "提示", "設定實名成功",
     "剩餘時間15分鐘", "還剩餘10分鐘遊戲時間，請合理安排遊戲時間。",
     "未成年人只能在週五、週六、週日和法定節假日的20時至21時進行遊戲"},
};

// GoogleTest finds this function by its argument type and names the language in a failure, where
// it would otherwise print the raw bytes of the struct.
void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.Language; }

// Adds nothing to the fixture but the parameter, so the rules, the servers and the player are
// those of the other tests.
class ProgramInALanguage : public Program, public WithParamInterface<Reader> {};

// The account module sets the language of the device, and the module's own texts follow the captions: the guide, the
// form, the dialogs, the toasts and the limit tip. None of them is left in the Simplified script.
TEST_P(ProgramInALanguage, ThePlayerReadsTheirLanguageFromTheGuideToTheLimitTip) {
  const Reader& reader = GetParam();
  // Set before the launch, so the first view is already built in the reader's language.
  terms::SetCurrentLanguage(reader.Language);
  std::vector<std::string> seen;
  // Keeps a copy of each text for the script check at the end. The reference points into the
  // vector and holds only until the next text is added, so callers use it at once.
  const auto read = [&](const Handle<SceneObject>& node) -> const std::string& {
    return seen.emplace_back(player.Read(node));
  };
  const DateTime evening(2024, 3, 8, 20, 45, 0);
  SetLocalTime(evening);
  Launch();
  ASSERT_TRUE(Shows("RealNameGuideView"));
  EXPECT_EQ(read(At("RealNameGuideView/panel/title")), reader.GuideTitle);
  EXPECT_THAT(read(At("RealNameGuideView/panel/info/desc/Text")),
              AllOf(StartsWith(reader.GuideStart), HasSubstr(reader.GuidePurchase)));
  player.Click(At("RealNameGuideView/panel/info/btn_group/btn_confirm"));
  ASSERT_TRUE(Shows("VerifyRealNameView"));
  EXPECT_THAT(read(At(In(kForm, "desc/Text"))), HasSubstr(reader.FormText));
  EXPECT_EQ(read(At(In(kForm, "idType/Dropdown"))), reader.IdCard);
  // Read just to be collected: the placeholder has no expected text but must pass the script check
  // as well.
  read(At(In(kForm, "id/InputField/Placeholder")));

  world.service.Know(ids::kBorn2012, {kName, TimeUtil::Unix(DateTime(2012, 1, 1)), RealNameService::Verdict::Verified});
  player.Fill(At(In(kForm, "name/InputField")), kName);
  player.Fill(At(In(kForm, "id/InputField")), ids::kBorn2012);
  player.Click(At(In(kForm, "btn_group/btn_confirm")));
  EXPECT_THAT(seen.emplace_back(DialogText()), HasSubstr(reader.Warned));
  EXPECT_EQ(read(LastDialog()->Find("DialogContent/Title")), reader.WarningTitle);
  PressDialog("DisAgreeBtn");
  world.servers.RunThroughRetries([&] { return PlayerBirthNameData::IsVerified() && !Shows("VerifyRealNameView"); });
  EXPECT_THAT(world.ui.Toasts, Contains(reader.Verified));
  EXPECT_THAT(seen.emplace_back(DialogText()), HasSubstr(reader.TimeLeft));
  PressDialog("AgreeBtn");

  HostRealName::Inst()->RefleshRealNameLogicInterval = 0.01F;
  // The toasts are collected before Clear drops them, and again after the loop, so both batches
  // reach the last check.
  seen.insert(seen.end(), world.ui.Toasts.begin(), world.ui.Toasts.end());
  world.ui.Clear();
  // The same walk as on the Friday evening: second 300 is 20:50:00, where the ten-minute reminder
  // is due.
  for (int second = 5; second < 15 * 60; second += 5) {
    SetLocalTime(evening.AddSeconds(second));
    Frames();
  }
  EXPECT_THAT(world.ui.Toasts, Contains(reader.TenMinutesLeft));
  seen.insert(seen.end(), world.ui.Toasts.begin(), world.ui.Toasts.end());
  SetLocalTime(evening.AddMinutes(15));
  Frames(2);
  ASSERT_TRUE(Shows("CommonAdditionTips"));
  EXPECT_THAT(read(At(In(kTip, "desc/Text"))), HasSubstr(reader.Limit));
  // Covers the guide, the form, the dialogs, the toasts and the tip in one go, so a single text
  // left in the Simplified script fails the test.
  EXPECT_THAT(seen, Each(ResultOf(HoldsSimplified, false)));
}

INSTANTIATE_TEST_SUITE_P(Readers, ProgramInALanguage, ValuesIn(kReaders),
                         [](const TestParamInfo<Reader>& reader) { return std::string(reader.param.Language); });

// The game hears of it when the player may still change the record, and is not told of a login.
TEST_F(Program, AMinorVerifiedOutsideThePlayWindowIsForbiddenToPlay) {
  rules.CanChangeRealName = true;
  int logins = 0;
  int forbidden = 0;
  RealNameProgram::LoginOrvalEvent() += [&] { ++logins; };
  RealNameProgram::ForbidPlayEvent() += [&] { ++forbidden; };
  // A Tuesday at noon, while the one window in the rules is on Friday evening.
  SetLocalTime(DateTime(2024, 3, 5, 12, 0, 0));
  Launch();
  world.service.Know(ids::kBorn2012, {kName, TimeUtil::Unix(DateTime(2012, 1, 1)), RealNameService::Verdict::Verified});
  VerifyInTheForm(ids::kBorn2012);
  // Pressed without waiting for it, as the warning is already open once the click on the form has
  // returned.
  PressDialog("DisAgreeBtn");
  world.servers.RunThroughRetries([&] { return PlayerBirthNameData::IsVerified() && !Shows("VerifyRealNameView"); });
  EXPECT_THAT(DialogText(), HasSubstr("20时至21时"));
  // The verification succeeds, yet the game gets one ForbidPlayEvent in place of the login.
  EXPECT_EQ(logins, 0);
  EXPECT_EQ(forbidden, 1);
}

TEST_F(Program, APurchaseOverTheLimitIsRefusedWithItsTipAlsoAfterARestart) {
  SetLocalTime(DateTime(2024, 3, 8, 20, 0, 0));
  Launch();
  VerifyAMinor("剩余时间60分钟");
  // Four payments of 50 use up the monthly 200. Asking alone books nothing: AddPurchase has to
  // follow, or the fifth ask would still be allowed.
  for (int payment = 0; payment < 4; ++payment) {
    ASSERT_TRUE(EasyRealNameAgent::CanPurchase(50, true).Allowed) << payment;
    EasyRealNameAgent::AddPurchase(50);
  }
  // The refused ask itself raises the tip, which shows after a frame. The tip is closed with its
  // confirm button, so the player stays in the game and Quits remains 0.
  const auto refuse = [&] {
    EXPECT_FALSE(EasyRealNameAgent::CanPurchase(50, true).Allowed);
    Frames();
    ASSERT_TRUE(Shows("CommonAdditionTips"));
    EXPECT_THAT(player.Read(At(In(kTip, "desc/Text"))), HasSubstr("充值"));
    player.Click(At(In(kTip, "btn_group/btn_confirm")));
    EXPECT_FALSE(Shows("CommonAdditionTips"));
  };
  refuse();

  // The verification and the sum already spent must both come back from the files: no form
  // appears, and the next payment is refused as before.
  Relaunch();
  ASSERT_TRUE(PlayerBirthNameData::IsVerified());
  EXPECT_FALSE(Shows("VerifyRealNameView"));
  refuse();
  EXPECT_EQ(world.ui.Quits, 0);
}

TEST_F(Program, ACachedRuleFileThatNoLongerDeciphersIsLoggedAndFetchedAgain) {
  rules.IsOpenPlayTimeAddition = false;
  // Marks this test's rules, to be read back once the launch is over.
  rules.AgeOfAdult = 17;
  // Written before the launch, so the start meets a cached file it cannot decipher.
  io::ReplaceFile(RealNameConfigManager::NetConfigPath(), "not a cipher text");
  Launch();
  EXPECT_THAT(hub.Console().Errors(), Contains(HasSubstr("SetNetConfigFromCache")));
  // The expected error has been checked and must go, or TearDown would fail the test.
  hub.Console().Clear();
  EXPECT_EQ(RealNameConfig::Config()->AgeOfAdult, 17);
  // The unreadable text is gone, so the fetch has written the file anew and a later start does not
  // meet it again.
  EXPECT_NE(io::ReadTextFile(RealNameConfigManager::NetConfigPath()), "not a cipher text");
}

TEST_F(Program, TheDebugPanelsStatusButtonOpensAndClosesTheInformationPanel) {
  rules.IsOpenPlayTimeAddition = false;
  rules.OpenDebugWindow = true;
  // The taps below are given in screen coordinates, so the size of the screen has to be fixed for
  // them to hit the button.
  hub.Device().SetScreen({1280, 720, ScreenOrientation::LandscapeLeft, {0, 0, 1280, 720}});
  Launch();
  RealNameUiUtil::HideRealNameWindow();
  Frames();
  // A frame follows the press and another the release, so the interface handles them as two
  // separate steps of one tap.
  const auto tap = [&](ui::Point at) {
    ui::SendPointerDown(at);
    Frames();
    ui::SendPointerUp(at);
    Frames();
  };
  tap({50, 258});
  EXPECT_TRUE(AdditionInfoView::IsShowing());
  EXPECT_THAT(player.Read(At("AdditionInfoView/panel/info/desc/text")), HasSubstr("您尚未进行实名认证"));
  // The same point again: the button toggles the panel.
  tap({50, 258});
  EXPECT_FALSE(AdditionInfoView::IsShowing());
}

TEST_F(Program, TheSampleAsksTheLoginServerForTheTimeEveryTenMinutes) {
  // Starts through the sample instead of Init, because the repeated asking belongs to the sample.
  Launch(&sample::StartRealName);
  // The sample's ask begins with this line, at once, where the server would see the request only some time later.
  const auto asks = [&] {
    return std::ranges::count_if(hub.Console().Lines(), [](const std::string& line) {
      return line.find("BaseApi init serverType:login,useDns:False") != std::string::npos;
    });
  };
  // Runs frames until the sample asks once more, then until the answer holds the module's clock. Frames of two seconds
  // let no request in flight time out. Gives how long the asking took.
  const auto waitForTheNextAsk = [&] {
    const auto before = asks();
    const std::size_t served = world.servers.Login.Requests(sandbox::BaseServers::kTimePath).size();
    const DateTime held = RealName::Sundry::RealNameSundry::CacheServerTime();
    TimeSpan waited;
    // Gives up after 330 frames of two seconds. The result is then the full 11 minutes, which
    // fails both checks of the callers instead of hanging the test.
    while (asks() == before && waited < 11min) {
      hub.Frame(2s);
      waited += 2s;
    }
    hub.RunUntil([&] { return RealName::Sundry::RealNameSundry::CacheServerTime() != held; });
    // One ask must lead to exactly one request, with no repeat while the answer is under way.
    EXPECT_EQ(world.servers.Login.Requests(sandbox::BaseServers::kTimePath).size(), served + 1);
    return waited;
  };
  // The first wait may begin anywhere within a period, so it has just an upper bound and serves to
  // line up the second, which is measured from one ask to the next.
  EXPECT_LT(waitForTheNextAsk(), 11min);
  const TimeSpan waited = waitForTheNextAsk();
  EXPECT_GE(waited, 10min);
  // An ask is noticed at the end of a frame, so the measured time may run over by one frame of two
  // seconds.
  EXPECT_LE(waited, 10min + 2s);
}

}  // namespace
}  // namespace Orvalis::test
