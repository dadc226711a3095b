/*
 * Checks the info panel and the button that opens it, mostly by writing a record directly instead
 * of running a verification. The button and panel read the shared rules and PlayerBirthNameData,
 * and the tests move simulated time to see when each follows a change. The last three tests cover
 * two hidden gestures on the description, repeated taps and a long press, each of which needs its
 * own rule switched on and a record that does not come from the channel.
 */
#include "orvalis/common/time/time_util.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "orvalis/realname/views/internal/addition_info_view.h"
#include "orvalis/realname/views/real_name_info_btn.h"
#include "tests/realname/views/views_fixture.h"

namespace HostRealName::UI::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using Orvalis::RealName::Config::RealNameInfoFrom;
using Orvalis::RealName::PlayerData::DataFrom;
using Orvalis::RealName::PlayerData::PlayerBirthNameData;
using Orvalis::RealName::Sundry::RealNameSundry;
using Orvalis::Utils::TimeUtil;

constexpr const char* kDesc = "AdditionInfoView/panel/info/desc";
constexpr std::int64_t kChildBirth = 1262275200;  // 2010-01-01 in UTC+8.

// Adds what the panel tests share: a quick way to a verified record, a stand-alone info button and
// gestures on the description.
class InfoPanel : public RealNameViewsTest {
 protected:
  /// The current record, verified by the server for someone of that age.
  static void Aged(int years) {
    // A birthday on 1 January makes the age exact on every day of 2024: Aged(12) gives a birth in
    // 2012. With the clock in another year the ages would be off.
    const auto record = PlayerBirthNameData::Data();
    record->BirthUnix = TimeUtil::Unix(DateTime(2024 - years, 1, 1));
    record->DataFrom = DataFrom::OrvalisServer;
  }

  /// The game's own button with the info button on it.
  Handle<SceneObject> GameButton() {
    const auto theme = Theme::Parse(assets::LoadResource<assets::TextAsset>("theme")->Text(), "theme.json");
    // The info button is a component on an ordinary button of the game, outside the real-name
    // canvas. A frame must run before its label can be read.
    const Handle<SceneObject> hud = Instantiate(LoadTemplate(R"({"style": "canvas", "children": [
        {"name": "Info", "style": ["button", "top-right"], "position": [-20, -20], "Rectangle": {"size": [300, 60]},
         "HostRealName.UI.RealNameInfoBtn": {}}]})",
                                                             "Hud.json", theme));
    Frames();
    return hud->Find("Info");
  }

  std::string Description() { return player.Read(At(kDesc)); }

  /// Taps the description `count` times.
  void Tap(int count) {
    for (int i = 0; i < count; ++i) player.Click(At(kDesc));
  }
};

// The clock stands at 20:15 on a Friday and play ends at 21:00, hence 45 minutes. Clicking the
// same button again closes the panel.
TEST_F(InfoPanel, TheInfoButtonTellsAMinorTheTimeLeftAndOpensAndClosesThePanel) {
  auto& rules = world.realName.Rules();
  rules.IsShowCountDown = true;
  rules.IsOpenPlayTimeAddition = true;
  rules.ChildrenPlayDayLimit = {{8, 18, DayOfWeek::Friday, 20, 21, true}};
  RealNameSundry::SetNow(DateTime(2024, 3, 15, 20, 15, 0));
  Aged(12);
  const Handle<SceneObject> button = GameButton();
  EXPECT_EQ(player.Read(button), "剩余时间：45分钟");

  player.Click(button);
  EXPECT_TRUE(AdditionInfoView::IsShowing());
  EXPECT_EQ(Description(),
            "实名信息：未成年\n今日累计时间：0秒\n本月累计消费：0元\n"
            "未成年用户，只能在周五、周六、周日和法定节假日的20时至21时进行游戏");
  player.Click(button);
  EXPECT_FALSE(AdditionInfoView::IsShowing());
  EXPECT_FALSE(Shows("AdditionInfoView"));

  // Without a time limit there is no time left to tell; nor for a pending verification or an adult.
  rules.LimitChildrenPlay = false;
  // A change of the rules is given just over a second to reach the label, whereas changes to the
  // record below are expected after one frame.
  Advance(1100ms);
  EXPECT_FALSE(player.Sees(button->Find("Text")));
  rules.LimitChildrenPlay = true;
  Advance(1100ms);
  EXPECT_TRUE(player.Sees(button->Find("Text")));
  PlayerBirthNameData::Data()->PendingData.isPending = true;
  Frames();
  EXPECT_FALSE(player.Sees(button->Find("Text")));
  AdditionInfoView::ShowInfo("UI");
  Frames();
  EXPECT_EQ(Description(), "实名认证中，请耐心等待实名结果。");
  // Pending is cleared first, so that it is the adult's record that hides the label and not the
  // pending state.
  PlayerBirthNameData::Data()->PendingData.isPending = false;
  Aged(30);
  Frames();
  EXPECT_FALSE(player.Sees(button->Find("Text")));
}

TEST_F(InfoPanel, SaysWhatTheRecordIsAndRefreshesEveryThirtySeconds) {
  AdditionInfoView::ShowInfo("UI");
  Frames();
  EXPECT_EQ(Description(), "限制内容：您尚未进行实名认证，不能进行游戏体验、充值和付费消费。");
  EXPECT_EQ(player.Read("AdditionInfoView/panel/info/btn_group/btn"), "实名认证");
  player.Click("AdditionInfoView/panel/info/btn_group/btn");
  // The panel passes on the source it was opened with and closes itself. No agent is started, so
  // the recorded request is what counts here.
  EXPECT_THAT(world.ui.Windows, ElementsAre("UI"));
  EXPECT_FALSE(Shows("AdditionInfoView"));
  AdditionInfoView::ShowInfo("UI");
  Frames();

  Aged(30);
  // The record changed behind the open panel. At 29 seconds the old text must still stand, and at
  // 31 the refresh at 30 has replaced it.
  Advance(29s);
  EXPECT_THAT(Description(), StartsWith("限制内容"));
  Advance(2s);
  EXPECT_EQ(Description(), "实名信息：成年\n正常");
  EXPECT_FALSE(player.Sees("AdditionInfoView/panel/info/btn_group/btn"));

  // In development builds the panel also shows the name's first character and the age.
  world.realName.hub.Device().Edit([](sandbox::DeviceFacts& facts) { facts.Mode.IsDevelopmentBuild = true; });
  // The text is asked for directly, so no refresh has to pass. Of the three characters of the
  // name, the first stays and the others become asterisks.
  PlayerBirthNameData::Data()->Name = "王小明";
  EXPECT_EQ(AdditionInfoView::IdentityText(), "内网：王**(30周岁)  外网：成年");

  EXPECT_TRUE(HostCommon::UI::ViewManager::RunNavigationEvent(HostCommon::UI::NavigationEvent::Back));
  EXPECT_FALSE(Shows("AdditionInfoView"));

  world.realName.Rules().RealNameInfoFrom = RealNameInfoFrom::Channel;
  // The default birth time marks the record as unverified again. With the channel as source, the
  // panel sends the player to the channel and not to the form.
  PlayerBirthNameData::Data()->BirthUnix = PlayerBirthNameData::DefaultBirthUnix;
  AdditionInfoView::ShowInfo("UI");
  Frames();
  EXPECT_THAT(Description(), EndsWith("请前往渠道用户中心进行实名认证"));
}

// Eleven quick taps offer to fetch the record again; the fetch finds what the server now holds.
TEST_F(InfoPanel, ElevenTapsOfferARefetchAndATwelfthStartsANewCount) {
  world.realName.Rules().CanRefreshRealNameByInfoView = true;
  Start();
  // The server holds a record that the device does not have yet, so the texts below can only come
  // from the fetch.
  world.service.SetRecord("official_dev-1", {kChildBirth, 1, 9, false, "n"});
  AdditionInfoView::ShowInfo("UI");
  Frames();
  // Ten taps must do nothing and the eleventh must open the dialog, which pins the threshold from
  // both sides.
  Tap(10);
  EXPECT_FALSE(LastDialog());
  Tap(1);
  ASSERT_TRUE(LastDialog());
  EXPECT_EQ(player.Read(LastDialog()->Find("DialogContent/Content")), "请问是否要刷新实名信息？");
  player.Click(LastDialog()->Find("DialogContent/Btns/AgreeBtn"));
  world.servers.RunThroughRetries([&] { return !world.ui.Toasts.empty(); });
  EXPECT_THAT(world.ui.Toasts, Contains("刷新实名成功：未成年"));
  EXPECT_THAT(Description(), StartsWith("实名信息：未成年"));

  // This tap comes after the eleven that opened the dialog. Were the count not reset, it would
  // bring the offer back.
  Tap(1);
  EXPECT_FALSE(LastDialog());
}

// A press of ten seconds offers to forget the records of this device.
TEST_F(InfoPanel, ATenSecondPressOffersToClearTheRecords) {
  world.realName.Rules().CanClearCacheByInfoView = true;
  Aged(30);
  // Saving puts the record into storage as well, so that there is something on the device to
  // clear.
  PlayerBirthNameData::Save();
  AdditionInfoView::ShowInfo("UI");
  Frames();
  player.Hold(At(kDesc));
  // The press has lasted 9.9 seconds here and 10.1 after the next step, on either side of the
  // limit of ten.
  Advance(9900ms);
  EXPECT_FALSE(LastDialog());
  Advance(200ms);
  player.Release();
  ASSERT_TRUE(LastDialog());
  EXPECT_EQ(player.Read(LastDialog()->Find("DialogContent/Content")),
            "是否要清空本地实名数据？重启游戏后会再次尝试获取实名数据。");
  player.Click(LastDialog()->Find("DialogContent/Btns/AgreeBtn"));
  EXPECT_FALSE(PlayerBirthNameData::IsVerified());
  EXPECT_THAT(world.ui.Toasts, ElementsAre("实名数据清空成功"));
  EXPECT_THAT(Description(), StartsWith("限制内容"));
}

// Both switches are on and both gestures reach their thresholds, so the channel as source is what
// keeps the dialogs away.
TEST_F(InfoPanel, RecordsOfTheChannelHaveNoHiddenGestures) {
  auto& rules = world.realName.Rules();
  rules.CanRefreshRealNameByInfoView = rules.CanClearCacheByInfoView = true;
  rules.RealNameInfoFrom = RealNameInfoFrom::Channel;
  AdditionInfoView::ShowInfo("UI");
  Frames();
  Tap(11);
  player.Hold(At(kDesc));
  Advance(11s);
  player.Release();
  EXPECT_FALSE(LastDialog());
}

}  // namespace
}  // namespace HostRealName::UI::test
