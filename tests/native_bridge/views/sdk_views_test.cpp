/*
 * Plays through the SDK's pop-up windows and loading spinner as a player would, over a game canvas
 * whose one button fills the screen. Windows and the spinner live on a separate SDK canvas that is
 * created on demand, lies above the game and outlasts a change of scene. Whether the game's button
 * can be clicked therefore shows if something above it blocks the pointer. Layout is checked by
 * measured areas and by snapshots at several screen sizes.
 */
#include <gmock/gmock.h>

#include "orvalis/native_bridge/views/common_ui_utils.h"
#include "orvalis/native_bridge/views/internal/view_classes.h"
#include "orvalis/native_bridge/views/loading_manager.h"
#include "tests/platform/ui/ui_test.h"
#include "tests/support/snapshot.h"

namespace Orvalis::Common::UI {
namespace {

using CoreKit::LoadingManager;
using testing::ElementsAre;

constexpr auto kConfirm = "content/confirmButton";
constexpr auto kCancel = "content/cancelButton";

/// `canvas` is the game's, with one button that fills the screen.
class SdkViews : public ui::UiTest {
 protected:
  // The view classes are registered before the engine starts and any view is built. The game's
  // button comes last, as Show needs the running engine.
  SdkViews() {
    CoreKit::RegisterViewClasses();
    engine->Start();
    Show(R"({"name": "Game", "style": "fill", "Image": {"color": "#7FA58C"}, "Button": {}})");
  }

  // The callback keeps a pointer to the fixture, so it must not run after the test has ended.
  std::function<void()> Note(std::string text) {
    return [this, text] { pressed.push_back(text); };
  }

  // Updates the layout first, because bounds read straight after a text or screen change could
  // still be those of the earlier layout.
  static ui::Rect AreaOf(const Handle<QVPopWindowView>& window, std::string_view path) {
    ui::UpdateLayout();
    return window->Object().Require<ui::Rectangle>(path)->ScreenBounds();
  }

  std::vector<std::string> pressed;
};

TEST_F(SdkViews, AWindowAndTheSpinnerFollowTheScreenThroughAChangeOfScene) {
  const auto window = CommonUIUtils::ShowWindowOneButton("Notice", "No network.", "Retry", Note("retry"));
  const auto spinner = LoadingManager::Instance()->Show();
  EXPECT_FALSE(player.Sees(window->Object().Find(kCancel)));
  engine.Frame();
  // The position is relative to the button's anchor; on screen the lone button must still sit in
  // the middle, at 640 of 1280 and later at 360 of 720.
  EXPECT_EQ(window->Object().Require<ui::Rectangle>(kConfirm)->AnchoredPosition(), Vector2(-135, 0));
  EXPECT_NEAR(AreaOf(window, kConfirm).Center().x, 640, 0.5);
  EXPECT_NEAR(AreaOf(window, "card").Width, 700, 0.5);
  EXPECT_EQ(player.Read(window->Object().Find("content/Text")), "No network.");

  engine.Device().Turn(ScreenOrientation::Portrait);
  engine.Frame();
  EXPECT_NEAR(AreaOf(window, kConfirm).Center().x, 360, 0.5);
  EXPECT_NEAR(AreaOf(window, "card").Width, 636, 0.5);

  // The window and spinner must survive the load and still react to a turn made afterwards.
  engine->LoadScene("Next");
  engine.Device().Turn(ScreenOrientation::LandscapeRight);
  engine.Frame();
  EXPECT_NEAR(AreaOf(window, "card").Width, 700, 0.5);

  player.Click(window->Object().Find(kConfirm));
  EXPECT_THAT(pressed, ElementsAre("retry"));
  // The click closes the window after running its callback, and a handle to a destroyed object
  // turns false. The spinner is unaffected.
  EXPECT_FALSE(window);
  EXPECT_TRUE(player.Sees(spinner->Object().Find("Plate")));

  engine->Quit();
  // SDKCanvas only reports the current canvas, so after quitting it is empty; GetSDKCanvas would
  // be the call that creates one.
  EXPECT_FALSE(spinner || CommonUIUtils::SDKCanvas());
  EXPECT_TRUE(engine.Console().Contains("Application is quitting - Destroying SDKUIManager"));
}

TEST_F(SdkViews, TheNewestWindowTakesThePointerAndEachButtonClosesOnlyItsOwn) {
  const auto silent = CommonUIUtils::ShowWindowOneButton("", "", "OK");
  const auto older = CommonUIUtils::ShowWindowTwoButton("A", "a", "Yes", "No", Note("yes a"), Note("no a"));
  Handle<QVPopWindowView> newer;
  // The callback closes the window that its own button is about to close, so a second close has to
  // be harmless. newer is declared beforehand because the lambda refers to it.
  newer = CommonUIUtils::ShowWindowTwoButton("B", "b", "Yes", "No", Note("yes b"), [&] { newer->Close(); });
  engine.Frame();
  EXPECT_FALSE(player.CanClick(older->Object().Find(kCancel)));
  // A point in the corner, away from any card, hits the newest window's scrim, which is what keeps
  // the older window from being clicked.
  EXPECT_EQ(ui::HitTest({1, 1}), newer->Object().Find("scrim"));

  player.Click(newer->Object().Find(kCancel));
  player.Click(older->Object().Find(kCancel));
  player.Click(silent->Object().Find(kConfirm));
  // The one-button window was given no callback and newer's only closes it, so a single note
  // remains.
  EXPECT_THAT(pressed, ElementsAre("no a"));
  EXPECT_EQ(CommonUIUtils::SDKCanvas()->Object().ChildCount(), 0);
  EXPECT_TRUE(player.CanClick("Game"));
}

TEST_F(SdkViews, TheSortingOrderCountsOnlyForANewCanvas) {
  const auto first = CommonUIUtils::GetSDKCanvas();
  CommonUIUtils::SetCanvasSortingOrder(5);
  // The existing canvas keeps its 32767. The 5 is remembered and used once that canvas is
  // destroyed and the next call creates another.
  EXPECT_EQ(CommonUIUtils::GetSDKCanvas()->SortingOrder(), 32767);
  first->Object().Destroy();
  EXPECT_EQ(CommonUIUtils::GetSDKCanvas()->SortingOrder(), 5);
}

TEST_F(SdkViews, TheOneSpinnerBlocksAndTurnsOnlyWhileItShows) {
  const auto spinner = LoadingManager::Instance();
  EXPECT_EQ(LoadingManager::Instance(), spinner);
  // Asking for the instance creates the spinner without showing it, so the game still gets the
  // pointer.
  EXPECT_TRUE(player.CanClick("Game"));

  // With game time stopped the ring must still turn, so its motion cannot depend on scaled time.
  GameTime::Current().SetScale(0);
  spinner->Show();
  engine.Frames(15);
  EXPECT_NEAR(spinner->Object().Find("Plate/Ring")->GetTransform().LocalAngles().z, 240, 0.1);
  EXPECT_FALSE(player.CanClick("Game"));
  test::Snapshot("landscape");
  engine.Device().Turn(ScreenOrientation::Portrait);
  engine.Frame();
  test::Snapshot("portrait");
  spinner->Hide();
  EXPECT_TRUE(player.CanClick("Game"));

  // Show with a canvas moves the spinner there. Close destroys it, unlike Hide, and the next
  // Instance call makes a new one under the SDK canvas.
  const Handle<SceneObject> object = spinner->Show(canvas)->Object();
  EXPECT_EQ(object->Parent(), canvas);
  spinner->Close();
  EXPECT_FALSE(object);
  EXPECT_EQ(LoadingManager::Instance()->Object().Parent(), Handle(CommonUIUtils::SDKCanvas()->Object()));
}

TEST_F(SdkViews, TextsFitTheWindowAndTheWindowTheScreen) {
  std::string essay;
  // About 850 characters, enough to test a long text on the narrowest screen.
  for (int i = 0; i < 14; ++i) essay += "We could not reach the server that holds the privacy policy. ";
  const struct {
    std::string Name, Title, Content, Confirm, Cancel;
  } windows[] = {
      {"zh-one", "提示", "网络连接失败，请检查网络后重试。", "重试", ""},
      {"zh-two", "隐私协议", "获取隐私协议失败，请检查您的网络设置后重试。若多次尝试仍无法获取，请联系客服。", "重试",
       "退出游戏"},
      {"en-two", "Connection problem", "The privacy policy could not be loaded. Check your connection and try again.",
       "Try again", "Quit game"},
      {"en-long", "A title that is a good deal longer than most are", essay, "I have read all of this text", "No"}};

  // Snapshot names contain only the width, so each size here needs a different one.
  for (const auto& [width, height] : {std::pair(1280, 720), {720, 1280}, {540, 1260}, {1024, 768}}) {
    engine.Device().Resize(width, height);
    for (const auto& each : windows) {
      const std::string name = each.Name + "." + std::to_string(width);
      SCOPED_TRACE(name);
      // An empty Cancel picks the window with one button.
      const auto window = each.Cancel.empty()
                              ? CommonUIUtils::ShowWindowOneButton(each.Title, each.Content, each.Confirm)
                              : CommonUIUtils::ShowWindowTwoButton(each.Title, each.Content, each.Confirm, each.Cancel);
      engine.Frame();
      test::Snapshot(name);

      for (const auto& label : window->Object().GetComponentsInChildren<ui::Text>()) EXPECT_TRUE(label->Fits());
      const ui::Rect card = AreaOf(window, "card");
      EXPECT_GT(std::min(card.X, card.Y), 16);
      // Y grows upwards: the lower edge of the text must be above the top of the button.
      EXPECT_GT(AreaOf(window, "content/Text").Y, AreaOf(window, kConfirm).Max().y);
      // Without this the next window would open on top and this one would show in its snapshot.
      window->Close();
    }
  }
}

}  // namespace
}  // namespace Orvalis::Common::UI
