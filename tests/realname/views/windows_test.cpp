#include <regex>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/ui/layout/rectangle.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/views/internal/addition_info_view.h"
#include "orvalis/realname/views/visitor_confirm_view.h"
#include "tests/realname/views/views_fixture.h"
#include "tests/view_kit/toast_checks.h"

namespace HostRealName::UI::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using HostCommon::UI::NavigationEvent;
using HostCommon::UI::ViewManager;
using Orvalis::RealName::PlayerData::PlayerBirthNameData;

constexpr const char* kTip = "CommonAdditionTips/panel/tip/";
constexpr const char* kVisitor = "VisitorConfirmView/panel/info/btn_group/";

std::string InTip(std::string_view path) { return std::string(kTip) + std::string(path); }
std::string InVisitor(std::string_view path) { return std::string(kVisitor) + std::string(path); }

using Windows = RealNameViewsTest;

TEST_F(Windows, APlayRefusalThatEndsTheGameQuitsAndStaysThroughBack) {
  auto& rules = world.realName.Rules();
  rules.IsAdditionForceQuit = true;
  CommonAdditionTips::ShowTips("今日游戏时间已用完", true);
  Frames();
  EXPECT_EQ(player.Read(InTip("desc/Text")), "今日游戏时间已用完");
  EXPECT_FALSE(player.Sees(InTip("btn_group/btn_confirm")));
  EXPECT_EQ(player.Read(InTip("btn_group/btn_changeRealName")), "实名认证");
  EXPECT_TRUE(ViewManager::RunNavigationEvent(NavigationEvent::Back));
  EXPECT_TRUE(Shows("CommonAdditionTips"));
  player.Click(At(InTip("btn_group/btn_quit")));
  EXPECT_EQ(world.ui.Quits, 1);
  EXPECT_FALSE(Shows("CommonAdditionTips"));
  EXPECT_FALSE(ViewManager::RunNavigationEvent(NavigationEvent::Back));

  // With a scene to go to, the tip leads there instead, once.
  std::vector<std::string> scenes;
  Orvalis::UI::CommonUiUtil::OpenScene() += [&](std::string scene) { scenes.push_back(scene); };
  rules.AdditionGotoSceneName = "Lobby";
  CommonAdditionTips::ShowTips("今日游戏时间已用完", true);
  Frames();
  player.Click(At(InTip("btn_group/btn_confirm")));
  EXPECT_THAT(scenes, ElementsAre("Lobby"));
  EXPECT_TRUE(Orvalis::RealName::EasyRealNameAgent::IsPauseLogic());
  EXPECT_EQ(world.ui.Quits, 1);

  // A spending refusal only closes.
  CommonAdditionTips::ShowTips("本次充值超出限额", false);
  Frames();
  player.Click(At(InTip("btn_group/btn_confirm")));
  EXPECT_THAT(scenes, SizeIs(1));
}

TEST_F(Windows, ATipToChangeTheRecordOpensTheForm) {
  Start();
  // The start asked for a verification.
  VerifyRealNameView::HideRealNameView();
  world.ui.Clear();
  CommonAdditionTips::ShowTips("请先实名再进行充值", false);
  Frames();
  player.Click(At(InTip("btn_group/btn_changeRealName")));
  EXPECT_THAT(world.ui.Windows, ElementsAre("Tips修改"));
  EXPECT_TRUE(Shows("VerifyRealNameView"));
  EXPECT_FALSE(Shows("CommonAdditionTips"));

  // Over the form a tip comes as a toast, and the tip view stays closed and off the stack.
  CommonAdditionTips::ShowTips("今日游戏时间已用完", true);
  Frames();
  EXPECT_FALSE(Shows("CommonAdditionTips"));
  EXPECT_THAT(world.ui.Toasts, ElementsAre("今日游戏时间已用完"));
  EXPECT_TRUE(ViewManager::IsViewStackEmpty());
  Advance(6s);
  EXPECT_TRUE(Shows("UITempMsg"));
  Advance(600ms);
  EXPECT_FALSE(Shows("UITempMsg"));
}

// The first confirmation in a process waits six seconds of real time before it lets the player go on as a visitor;
// a later one lets them at once.
TEST_F(Windows, TheVisitorButtonWaitsSixSecondsOncePerProcess) {
  Orvalis::GameTime::Current().SetScale(0);
  VisitorConfirmView::ShowWindow();
  Frames();
  EXPECT_EQ(player.Read(InVisitor("btn_close")), "游客模式（6）");
  // Asked for again while it shows, it still waits the same six seconds.
  VisitorConfirmView::ShowWindow();
  Frames();
  player.Click(At(InVisitor("btn_close")));
  EXPECT_TRUE(Shows("VisitorConfirmView"));
  Advance(3s);
  EXPECT_EQ(player.Read(InVisitor("btn_close")), "游客模式（3）");
  Advance(3s);
  EXPECT_EQ(player.Read(InVisitor("btn_close")), "游客模式");
  player.Click(At(InVisitor("btn_close")));
  EXPECT_FALSE(Shows("VisitorConfirmView"));
  EXPECT_TRUE(At("VisitorConfirmView"));

  VisitorConfirmView::ShowWindow();
  Frames();
  EXPECT_EQ(player.Read(InVisitor("btn_close")), "游客模式");
  EXPECT_TRUE(ViewManager::RunNavigationEvent(NavigationEvent::Back));
  EXPECT_FALSE(Shows("VisitorConfirmView"));

  VisitorConfirmView::RefleshWaitTime() = true;
  VisitorConfirmView::ShowWindow();
  Frames();
  player.Click(At(InVisitor("btn_close")));
  EXPECT_EQ(VisitorConfirmView::countDown(), VisitorConfirmView::kWaitSeconds);
}

TEST_F(Windows, VerifyingFromTheVisitorConfirmationOpensTheFormAndLeavesANewConfirmationForLater) {
  Start();
  VerifyRealNameView::HideRealNameView();
  world.ui.Clear();
  const auto first = VisitorConfirmView::ShowWindow();
  Frames();
  player.Click(At(InVisitor("btn_confirm")));
  EXPECT_THAT(world.ui.Windows, ElementsAre("游客修改"));
  EXPECT_EQ(HostRealNameUiUtil::GetView<VerifyRealNameView>()->CalledFrom(), "游客修改");
  EXPECT_TRUE(Shows("VerifyRealNameView"));
  EXPECT_EQ(first->Object().Name(), "VisitorConfirmView_Hiding");
  VerifyRealNameView::HideRealNameView();
  EXPECT_NE(VisitorConfirmView::ShowWindow(), first);

  // A record that may change no more sends the player nowhere.
  HostRealNameUiUtil::GetView<VisitorConfirmView>()->HideView();
  world.realName.Rules().CanChangeRealName = false;
  const auto record = PlayerBirthNameData::Data();
  record->BirthUnix = 631123200;
  record->RemainModifyTimes = 0;
  world.ui.Clear();
  VisitorConfirmView::ShowWindow();
  Frames();
  player.Click(At(InVisitor("btn_confirm")));
  EXPECT_THAT(world.ui.Windows, IsEmpty());
  EXPECT_THAT(world.ui.Toasts, ElementsAre("当前实名修改次数已达到上限"));
}

// The launcher's change to the game's first scene keeps the canvas and the view that shows on it, which then follows
// the screen as it turns.
TEST_F(Windows, AnOpenViewOutlastsASceneChangeAndFollowsARotation) {
  Start();
  ASSERT_TRUE(Shows("VerifyRealNameView"));
  Scene().LoadScene("SceneTest");
  Frames();
  ASSERT_TRUE(Shows("VerifyRealNameView"));
  for (const auto& [width, height] : {std::pair(720, 1280), {1280, 720}}) {
    SetScreen(width, height);
    Frames(2);
    ui::UpdateLayout();
    const ui::Rect card = At("VerifyRealNameView/panel")->GetComponent<ui::Rectangle>()->ScreenBounds();
    EXPECT_GE(card.X, 0);
    EXPECT_LE(card.X + card.Width, static_cast<float>(width));
    EXPECT_GE(card.Y, 0);
    EXPECT_LE(card.Y + card.Height, static_cast<float>(height));
    player.Fill(At("VerifyRealNameView/panel/content/name/InputField"), "王小明");
  }
}

// What the example program holds the logic by while a view shows.
TEST_F(Windows, EachViewTellsWhenItShowsAndHides) {
  Start();
  VerifyRealNameView::HideRealNameView();
  const struct {
    std::string Name;
    Event<void()>& Shown;
    Event<void()>& Hidden;
    std::function<void()> Show, Hide;
  } views[] = {
      {"form", VerifyRealNameView::AfterShowView(), VerifyRealNameView::AfterHideView(),
       [] { VerifyRealNameView::ShowRealNameView("UI"); }, [] { VerifyRealNameView::HideRealNameView(); }},
      {"panel", AdditionInfoView::AfterShowView(), AdditionInfoView::AfterHideView(),
       [] { AdditionInfoView::ShowInfo("UI"); }, [] { AdditionInfoView::HideInfo(); }},
      {"tip", CommonAdditionTips::AfterShowView(), CommonAdditionTips::AfterHideView(),
       [] { CommonAdditionTips::ShowTips("tip", false); },
       [] { HostRealNameUiUtil::GetView<CommonAdditionTips>()->HideView(); }},
      {"visitor", VisitorConfirmView::AfterShowView(), VisitorConfirmView::AfterHideView(),
       [] { VisitorConfirmView::ShowWindow(); }, [] { HostRealNameUiUtil::GetView<VisitorConfirmView>()->HideView(); }},
  };
  for (const auto& view : views) {
    SCOPED_TRACE(view.Name);
    int shown = 0;
    int hidden = 0;
    view.Shown += [&] { ++shown; };
    view.Hidden += [&] { ++hidden; };
    view.Show();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 0);
    view.Hide();
    EXPECT_EQ(hidden, 1);
    view.Shown.Clear();
    view.Hidden.Clear();
  }
}

// A folder that lacks a view's template makes the request fail with a clear error, which the hooks' raiser logs; the
// views that are there go on working.
TEST_F(Windows, AMissingTemplateFailsTheRequestAndLeavesTheRest) {
  Start();
  VerifyRealNameView::HideRealNameView();
  view_kit::KitTemplates<view_kit::RealNameKit>::SetLoader(
      [](std::string_view path, std::span<const char* const> suffixes) {
        return path == "RealName/CommonAdditionTips" ? nullptr : assets::FindResource(path, suffixes);
      });
  EXPECT_THROW(CommonAdditionTips::ShowTips("今日游戏时间已用完", true), KeyNotFoundError);
  Orvalis::RealName::RealNameUiUtil::ShowPlayAdditionWindow("今日游戏时间已用完");
  EXPECT_THAT(world.realName.hub.Console().Errors(), Contains(HasSubstr("CommonAdditionTips")));
  EXPECT_FALSE(At("CommonAdditionTips"));
  EXPECT_TRUE(VisitorConfirmView::ShowWindow());
}

// A view whose template lacks one of its parts reports, as it wakes, an error that names the view and the path.
TEST_F(Windows, AViewWhoseTemplateLacksAPartNamesTheViewAndThePath) {
  Start();
  VerifyRealNameView::HideRealNameView();
  const auto original = assets::FindResource("RealName/VisitorConfirmView", assets::AssetKind<SceneObject>::kSuffixes);
  const std::string text(Orvalis::AsText(*original->Content()));
  const std::string renamed = std::regex_replace(text, std::regex("\"btn_close\""), "\"btn_later\"");
  ASSERT_NE(renamed, text);
  // The loader keeps the copy, which owns the template that it decodes.
  const auto copy = std::make_shared<const assets::Asset>(original->File(), Orvalis::ToBytes(renamed));
  view_kit::KitTemplates<view_kit::RealNameKit>::SetLoader(
      [copy](std::string_view path, std::span<const char* const> suffixes) {
        return path == "RealName/VisitorConfirmView" ? copy : assets::FindResource(path, suffixes);
      });
  std::vector<std::string> errors;
  Orvalis::Runtime::Current().SetErrorSink(
      [&errors](const std::exception_ptr& error) { errors.push_back(Orvalis::Describe(error)); });
  VisitorConfirmView::ShowWindow();
  EXPECT_THAT(errors, Contains(HasSubstr("VisitorConfirmView has no part at \"panel/info/btn_group/btn_close\"")));
  EXPECT_TRUE(CommonAdditionTips::ShowTips("今日游戏时间已用完", true)) << "the other views still open";
  Orvalis::Runtime::Current().SetErrorSink({});
}

// A toast that a view raises slides in from y = 60 in a quarter second of real time, stays, slides back and goes;
// in portrait it stops below the band that the safe area leaves at the top.
TEST_F(Windows, AViewsToastSlidesInAndOutOnRealTime) {
  Orvalis::GameTime::Current().SetScale(0);
  for (const auto& [portrait, resting] : {std::pair(false, 0.f), std::pair(true, -88.5f)}) {
    SCOPED_TRACE(portrait);
    if (portrait) {
      world.realName.hub.Device().SetScreen({720, 1280, ScreenOrientation::Portrait, {0, 0, 720, 1180}});
    }
    AdditionInfoView::ShowInfo("UI");
    PlayerBirthNameData::Data()->BirthUnix = 631123200;
    PlayerBirthNameData::Data()->RemainModifyTimes = 0;
    AdditionInfoView::HideInfo()->ClickReVerifyRealNameBtn();
    const auto toast = At("UITempMsg");
    ASSERT_TRUE(toast);
    const auto y = [&] { return toast->GetComponent<ui::Rectangle>()->AnchoredPosition().y; };
    EXPECT_EQ(y(), 60);
    Advance(120ms);
    EXPECT_GT(y(), resting);
    EXPECT_LT(y(), 60);
    Advance(200ms);
    EXPECT_EQ(y(), resting);
    Advance(4s);
    EXPECT_GT(y(), resting);
    Advance(300ms);
    EXPECT_FALSE(toast);
  }
}

// Tips that come as toasts over the form, several at once: they keep apart, on the screen and off the form's title.
TEST_F(Windows, ToastsOverTheFormStandApartAndClearOfItsTitle) {
  Start();
  for (const auto& [width, height] : {std::pair(1280, 720), {720, 1280}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    SetScreen(width, height);
    Frames();
    ASSERT_TRUE(Shows("VerifyRealNameView"));
    CommonAdditionTips::ShowTips("今日游戏时间已用完", true);
    CommonAdditionTips::ShowTips(
        "您的游戏时间将在五分钟后用完，请合理安排游戏时间，注意休息。根据相关规定，未成年人只能在周五、周六、周日和法定"
        "节假日的20时至21时进行游戏。",
        true);
    CommonAdditionTips::ShowTips("当前实名修改次数已达到上限", true);
    Advance(600ms);
    const auto bubbles = Orvalis::test::ToastBubbles();
    EXPECT_EQ(bubbles.size(), 3u);
    Orvalis::test::ExpectApartOnTheScreen(
        bubbles, At("VerifyRealNameView/panel/title")->GetComponent<ui::Rectangle>()->ScreenBounds());
    Orvalis::test::Snapshot(width > height ? "landscape" : "portrait");
    Advance(7s);
  }
}

}  // namespace
}  // namespace HostRealName::UI::test
