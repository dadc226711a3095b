/*
 * Opens the dialogs, toasts and loading windows of both kits over a game whose one button fills
 * the screen, so whether that button can be clicked tells whether a window blocks the game. The
 * Show functions return handles that turn empty when the window goes, which is how the tests see
 * it close or run out. Stopping the game clock while the engine advances separates what runs on
 * real seconds from what runs on game time. Where the kits agree one body runs for both; where
 * they differ each has its own expectations.
 */
#include <gmock/gmock.h>

#include "orvalis/platform/localization/terms.h"
#include "orvalis/platform/scene/game_time.h"
#include "orvalis/platform/ui/graphics/internal/sprite_file.h"
#include "orvalis/platform/ui/graphics/rich_text.h"
#include "orvalis/view_kit/account_kit.h"
#include "orvalis/view_kit/realname_kit.h"
#include "orvalis/view_kit/register.h"
#include "tests/platform/ui/ui_test.h"
#include "tests/support/snapshot.h"
#include "tests/view_kit/toast_checks.h"

namespace Orvalis::view_kit {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// Paths from the dialog's own object. Both kits' dialogs have this layout, which lets one test
// body press the buttons of either.
constexpr auto kAgree = "DialogContent/Btns/AgreeBtn";
constexpr auto kDisagree = "DialogContent/Btns/DisAgreeBtn";
constexpr auto kContent = "DialogContent/Content";

/// The game's canvas, with one button that fills the screen, and the kit's windows over it.
class Windows : public ui::UiTest {
 protected:
  Windows() {
    RegisterViewKit();
    Show(R"({"name": "Game", "style": "fill", "Image": {"color": "#7FA58C"}, "Button": {}})");
  }

  std::function<void()> Note(std::string text) {
    return [this, text] { pressed.push_back(text); };
  }

  // Direct children only, so a test can see that a window was added, reused or left out.
  static std::vector<std::string> Children(const SceneObject& node) {
    std::vector<std::string> names;
    for (const auto& child : node.Children()) names.push_back(child->Name());
    return names;
  }

  // Brings the layout up to date first; otherwise the bounds of a window that was just built or
  // moved could be those from before.
  static ui::Rect ScreenArea(const Handle<SceneObject>& node) {
    ui::UpdateLayout();
    return node->GetComponent<ui::Rectangle>()->ScreenBounds();
  }

  /// Runs `each` for the account kit, then for the real-name kit.
  static void ForBothKits(const auto& each) {
    each.template operator()<AccountKit>();
    each.template operator()<RealNameKit>();
  }

  std::vector<std::string> pressed;
};

TEST_F(Windows, DialogsBreakLinesAlignByLengthAndCloseAfterTheirAction) {
  ForBothKits([this]<class Kit> {
    SCOPED_TRACE(Kit::kPrefix);
    pressed.clear();
    // The content holds a backslash followed by the letter n, not a line break. The dialog has to
    // turn the pair into a real break.
    const auto dialog = UiUtil<Kit>::ShowDialogWindow(canvas, "Notice", "first\\nsecond", Note("yes"), Note("no"));
    engine.Frame();
    EXPECT_EQ(player.Read(dialog->Object().Find(kContent)), "first\nsecond");
    EXPECT_EQ(dialog->ContentText()->GetAlignment(), ui::Alignment::Center);
    // The open dialog keeps the pointer from the game beneath it until it closes.
    EXPECT_FALSE(player.CanClick("Game"));

    player.Click(dialog->Object().Find(kAgree));
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(player.CanClick("Game"));

    // Fourteen Chinese characters and fourteen letters make 28, which is still centred; the added
    // mark makes 29, which is aligned left. In UTF-8 the 28 characters already take 56 bytes, so
    // the limit has to count characters.
    const std::string twentyEight = "这是一段二十八个字符的内容，" + std::string("abcdefghijklmn");
    for (const auto& [content, alignment] :
         {std::pair(twentyEight, ui::Alignment::Center), std::pair(twentyEight + "!", ui::Alignment::Left)}) {
      const auto shown =
          UiUtil<Kit>::ShowDialogWindow(canvas, "", content, nullptr, nullptr, DialogOption::OnlyDisAgreeBtn);
      engine.Frame();
      EXPECT_EQ(shown->ContentText()->GetAlignment(), alignment);
      EXPECT_FALSE(player.Sees(shown->Object().Find(kAgree)));
      // Both callbacks are null here, and the button must close the dialog all the same.
      player.Click(shown->Object().Find(kDisagree));
      EXPECT_FALSE(shown);
    }

    const auto onlyAgree =
        UiUtil<Kit>::ShowDialogWindow(canvas, "", "", nullptr, Note("no"), DialogOption::OnlyAgreeBtn);
    engine.Frame();
    EXPECT_FALSE(player.Sees(onlyAgree->Object().Find(kDisagree)));
    player.Click(onlyAgree->Object().Find(kAgree));
    // Of the four dialogs just the first added a note. The "no" given to the last one belongs to a
    // button that its option hides, and its agree button has no action.
    EXPECT_THAT(pressed, ElementsAre("yes"));
  });
}

TEST_F(Windows, TheNewestDialogTakesThePointerAndAFailingActionLeavesItOpen) {
  using Dialog = Services::Accounts::Utils::UI::UIWindowDialog;
  const auto older = Dialog::ShowDialog(canvas, "A", "a", Note("yes a"), {});
  const auto newer = Dialog::ShowDialog(canvas, "B", "b", [] { throw Error("refused"); }, Note("no b"));
  engine.Frame();
  // The newer dialog covers the older one, so the older one's button cannot be reached until the
  // newer one closes.
  EXPECT_FALSE(player.CanClick(older->Object().Find(kAgree)));

  player.Click(newer->Object().Find(kAgree));
  // The action threw, and the dialog closes only after an action that succeeds. It therefore stays
  // open, and the other button still works.
  EXPECT_TRUE(newer);
  player.Click(newer->Object().Find(kDisagree));
  player.Click(older->Object().Find(kAgree));
  EXPECT_THAT(pressed, ElementsAre("no b", "yes a"));
  // The click does not pass the exception on to its caller; the error ends up in the console.
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(testing::HasSubstr("refused")));
  engine.Console().Clear();
}

TEST_F(Windows, CaptionedDialogsOfTheTwoKitsChooseTheirButtonsDifferently) {
  using AccountDialog = Services::Accounts::Utils::UI::UIWindowDialog;
  using RealNameDialog = HostCommon::UI::UIWindowDialog;

  // The account kit shows a button only with a caption, and aligns by length.
  const auto account = AccountDialog::ShowNewDialog(canvas, "", std::string(40, 'x'), {"Bind now", Note("bind")}, {});
  engine.Frame();
  EXPECT_EQ(player.Read(account->Object().Find(kAgree)), "Bind now");
  EXPECT_FALSE(player.Sees(account->Object().Find(kDisagree)));
  // Forty characters are over the 28 that this kit still centres.
  EXPECT_EQ(account->ContentText()->GetAlignment(), ui::Alignment::Left);
  player.Click(account->Object().Find(kAgree));

  // The real-name kit's large dialog lets the option choose, centres, and keeps a button's image without a caption.
  const auto both =
      RealNameDialog::ShowNewDialog(canvas, "", std::string(40, 'x'), {"", Note("agree")}, {"再想想", Note("later")});
  engine.Frame();
  EXPECT_EQ(both->Object().Name(), "UIWindowDialog");
  // The same forty characters are centred here, so this dialog does not go by length.
  EXPECT_EQ(both->ContentText()->GetAlignment(), ui::Alignment::Center);
  // The two buttons are opposite cases: agree has no caption and shows its Image without its Text,
  // while disagree has one and shows its Text without its Image.
  EXPECT_TRUE(player.Sees(both->Object().Find(std::string(kAgree) + "/Image")));
  EXPECT_FALSE(player.Sees(both->Object().Find(std::string(kAgree) + "/Text")));
  EXPECT_EQ(player.Read(both->Object().Find(kDisagree)), "再想想");
  EXPECT_FALSE(player.Sees(both->Object().Find(std::string(kDisagree) + "/Image")));
  test::Snapshot("image and caption");
  player.Click(both->Object().Find(kAgree));

  const auto onlyAgree = RealNameDialog::ShowNewDialog(canvas, "", "", {"好的", Note("ok")}, {"不", Note("no")},
                                                       DialogOption::OnlyAgreeBtn);
  engine.Frame();
  // The disagree button has a caption and an action here, but the option overrules both.
  EXPECT_FALSE(player.Sees(onlyAgree->Object().Find(kDisagree)));
  test::Snapshot("alone");
  player.Click(onlyAgree->Object().Find(kAgree));
  EXPECT_THAT(pressed, ElementsAre("bind", "agree", "ok"));

  // Without templates the account kit throws and the real-name kit shows nothing.
  for (const auto& loader : {&KitTemplates<AccountKit>::SetLoader, &KitTemplates<RealNameKit>::SetLoader}) {
    // Gives both kits a loader that finds nothing. The two SetLoader functions have the same type,
    // which is what lets their addresses share one list.
    loader([](std::string_view, std::span<const char* const>) { return nullptr; });
  }
  EXPECT_THROW(AccountDialog::ShowNewDialog(canvas, "", "", {"a", {}}, {}), KeyNotFoundError);
  EXPECT_FALSE(RealNameDialog::ShowNewDialog(canvas, "", "", {"a", {}}, {}));
  // Within the real-name kit it is only the captioned dialog that comes back empty; the plain one
  // throws like the account kit's.
  EXPECT_THROW(RealNameDialog::ShowDialog(canvas, "", "", {}, {}), KeyNotFoundError);
  // The failed shows must leave nothing half built under the canvas.
  EXPECT_THAT(Children(*canvas), ElementsAre("Game"));
}

TEST_F(Windows, TheSettersChangeAShownDialog) {
  const auto dialog = HostCommon::UI::UiUtil::ShowDialogWindow(canvas, "Title", "Content", nullptr, nullptr);
  // The setters return the dialog, so calls can be chained on one that is already showing.
  dialog->SetTitleText("a\\nb", 1.5f).SetContentText("c").SetContentAnchor(TextAnchor::LowerRight).SetBgWidth(680);
  dialog->SetTitleImage(dialog->ErrSprite(), true).SetTitleActive(true);
  engine.Frame();
  test::Snapshot("error image");
  EXPECT_EQ(dialog->Object().Require<ui::Image>("DialogContent/Title/Image")->GetSprite(),
            assets::RequireResource<ui::Sprite>("Icons/alert"));
  // The title keeps its backslash and n as given, unlike the content passed to ShowDialogWindow,
  // where the pair becomes a line break.
  EXPECT_EQ(player.Read(dialog->Object().Find("DialogContent/Title")), "a\\nb");
  EXPECT_EQ(dialog->ContentText()->GetAlignment(), ui::Alignment::BottomRight);
  EXPECT_TRUE(player.Sees(dialog->Object().Find("DialogContent/Title/Image")));
  EXPECT_NEAR(dialog->Object().Require<ui::Rectangle>("DialogContent")->ScreenBounds().Width, 680, 0.5);
  EXPECT_EQ(HostCommon::UI::UIWindowDialog::GetTMPAlignment(static_cast<TextAnchor>(9)), ui::Alignment::Center);
  // The real-name kit's texts may hold links.
  EXPECT_TRUE(dialog->Object().Require<ui::RichText>(kContent));
  // Hiding the title has to undo the SetTitleActive(true) from above while the rest of the dialog
  // stays up.
  dialog->SetBackground(dialog->NormalSprite()).SetTitleActive(false);
  engine.Frame();
  EXPECT_FALSE(player.Sees(dialog->Object().Find("DialogContent/Title")));
}

/// The toast's resting height and the real seconds it lasts, under a stopped game clock. Each kit's toast shows alone,
/// so that neither makes room for the other.
TEST_F(Windows, ToastsRestBelowTheNotchAndLastOnRealTime) {
  // With the game clock at 0, both the movement and the end of a toast have to come from real
  // time.
  GameTime::Current().SetScale(0);
  // Each row gives a screen and the height at which either kit's toast comes to rest. In the third
  // row the safe area ends 100 short of the screen's 1280, and the toasts rest 50 and 88.5 lower.
  // A shortened safe area changes nothing in landscape or in upside-down portrait.
  const struct {
    ScreenState Screen;
    float Account, RealName;
  } rows[] = {{{1280, 720, ScreenOrientation::LandscapeLeft, {0, 0, 1280, 660}}, 0, 0},
              {{720, 1280, ScreenOrientation::Portrait, {0, 0, 720, 1280}}, 0, 0},
              {{720, 1280, ScreenOrientation::Portrait, {0, 0, 720, 1180}}, -50, -88.5f},
              {{720, 1280, ScreenOrientation::PortraitUpsideDown, {0, 0, 720, 1180}}, 0, 0}};
  const auto y = [](const auto& toast) {
    return toast->Object().template GetComponent<ui::Rectangle>()->AnchoredPosition().y;
  };
  // Called when the toast is already 1 second old, so it must still be there at 2.4 seconds and be
  // gone at 2.7. The 2 seconds asked for are therefore less than its whole life on the screen.
  const auto expectLifeOfTwoSeconds = [&](const auto& toast) {
    engine.Advance(1400ms);
    EXPECT_TRUE(toast);
    engine.Advance(300ms);
    EXPECT_FALSE(toast);
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.Screen.Height << " " << EnumName(row.Screen.Orientation));
    engine.Device().SetScreen(row.Screen);
    engine.Frame();
    // The account kit's toast has covered 7% of its way at once; the real-name kit's waits for the frame's end.
    const auto account = Services::Accounts::Utils::UI::UITempMsg::ShowTmpMsg(canvas, "Saved", 2);
    // The way leads from 140 to the resting height. For a rest at 0 the first reading is 140 - 9.8
    // = 130.2; for a rest at -50 it is 140 - 13.3 = 126.7.
    EXPECT_FLOAT_EQ(y(account), 140 + (row.Account - 140) * 0.07f);
    // A toast lets clicks through, unlike a dialog or a loading window.
    EXPECT_TRUE(player.CanClick("Game"));
    engine.Advance(1s);
    EXPECT_EQ(y(account), row.Account);
    EXPECT_EQ(player.Read(Handle(account->Label()->Object())), "Saved");
    expectLifeOfTwoSeconds(account);

    const auto realName = HostCommon::UI::UITempMsg::ShowTmpMsg(canvas, "已保存", 2);
    EXPECT_EQ(y(realName), 60);
    engine.Advance(1s);
    EXPECT_EQ(y(realName), row.RealName);
    EXPECT_EQ(player.Read(realName->Object().Find("temp_message")), "已保存");
    expectLifeOfTwoSeconds(realName);
  }
}

/// Toasts of both kits at once, as many as a sign-in raises, and then more than the screen holds.
TEST_F(Windows, ToastsShownTogetherLieApartOnTheScreenAndTheOldestMakeRoom) {
  using AccountToast = Services::Accounts::Utils::UI::UITempMsg;
  using RealNameToast = HostCommon::UI::UITempMsg;
  // A long text makes a larger bubble than the short ones, so the toasts have to be set apart by
  // their real sizes.
  const std::string twoLines =
      "Your account was just signed in on another device. If that was not you, change your password at once.";
  for (const ScreenState& screen : {ScreenState{1280, 720, ScreenOrientation::LandscapeLeft, {0, 0, 1280, 720}},
                                    ScreenState{720, 1280, ScreenOrientation::Portrait, {0, 0, 720, 1280}},
                                    ScreenState{720, 1280, ScreenOrientation::Portrait, {0, 0, 720, 1180}}}) {
    SCOPED_TRACE(testing::Message() << screen.Width << " x " << screen.Height << " " << screen.SafeArea.Height);
    engine.Device().SetScreen(screen);
    engine.Frame();
    AccountToast::ShowTmpMsg(canvas, "Signed in", 3);
    RealNameToast::ShowTmpMsg(canvas, twoLines, 3);
    engine.Advance(100ms);
    AccountToast::ShowTmpMsg(canvas, "设置实名成功", 3);
    engine.Advance(600ms);
    // All three must still be there: while there is room, a new toast may move the older ones but
    // not end them.
    EXPECT_EQ(test::ToastBubbles().size(), 3u);
    test::ExpectApartOnTheScreen(test::ToastBubbles());

    std::vector<Handle<AccountToast>> more;
    // Sixteen more on top of the three, each meant to last 3 seconds. Only 600 ms later the first
    // of the sixteen is gone, well before its time, so it was given up to make room; the newest
    // has to survive.
    for (int i = 0; i < 16; ++i) more.push_back(AccountToast::ShowTmpMsg(canvas, "Code sent " + std::to_string(i), 3));
    engine.Advance(600ms);
    EXPECT_TRUE(more.back());
    EXPECT_FALSE(more.front());
    test::ExpectApartOnTheScreen(test::ToastBubbles());

    // Turned, the stack keeps to the smaller height.
    engine.Device().SetScreen(
        {screen.Height, screen.Width, ScreenOrientation::LandscapeLeft, {0, 0, screen.Height, screen.Width}});
    engine.Advance(600ms);
    EXPECT_TRUE(more.back());
    test::ExpectApartOnTheScreen(test::ToastBubbles());
    test::Snapshot("stacked");
    // Longer than the 3 seconds that a toast lasts, so the next screen size begins without toasts
    // from this one.
    engine.Advance(4s);
    EXPECT_THAT(test::ToastBubbles(), testing::IsEmpty());
  }
}

/// As an account toast while the real-name module's window lies on its higher canvas: that window hides the toast
/// where it covers it, and its title is not the one that the toast keeps clear of.
TEST_F(Windows, AToastKeepsClearOfTheTitleBeneathItNotOfAWindowOnAHigherCanvas) {
  using AccountToast = Services::Accounts::Utils::UI::UITempMsg;
  // In the format string doubled braces stand for single ones in the JSON, and the plain pairs
  // take the name, the order, the position and the text. titleY counts down from the top, hence
  // the minus sign.
  const auto window = [&](std::string_view name, int order, int titleY) {
    return Build(fmt::format(R"({{"name": "{}", "style": "canvas", "Canvas": {{"sortingOrder": {}}}, "children": [
        {{"name": "Title", "style": ["title", "top"], "position": [0, {}], "Text": {{"text": "{}"}}}}]}})",
                             name, order, -titleY, name));
  };
  // This title lies 300 below the top and leaves room for a toast above it. The one on the higher
  // canvas lies at 30, right where the toast comes to rest.
  const auto own = window("Own", 0, 300);
  const auto higher = window("Higher", 5, 30);
  AccountToast::ShowTmpMsg(own, "Signed in", 3);
  engine.Advance(600ms);
  // Asserts rather than expects, because front() on an empty list would be undefined behaviour.
  ASSERT_EQ(test::ToastBubbles().size(), 1u);
  const ui::Rect bubble = test::ToastBubbles().front();
  test::ExpectApartOnTheScreen({bubble}, ScreenArea(own->Find("Title")));
  EXPECT_TRUE(bubble.Overlaps(ScreenArea(higher->Find("Title")))) << "it rests at the top, under the higher window";

  // Once the higher window goes, nothing changes for it; once its own window's title comes up, it moves below it.
  higher->Destroy();
  // Moves the title up into the toast's place. The toast has to notice this while it is already
  // showing and get out of the way within 100 ms.
  own->Find("Title")->GetComponent<ui::Rectangle>()->SetAnchoredPosition({0, -30});
  engine.Advance(100ms);
  test::ExpectApartOnTheScreen(test::ToastBubbles(), ScreenArea(own->Find("Title")));
}

TEST_F(Windows, TheRealNameToastHidesWhileTheModuleSaysSo) {
  bool guideShown = true;
  // The function is asked at each show and reads the flag by reference, so flipping the flag is
  // enough to let toasts through again. An empty handle means that nothing was shown, and the
  // account kit's toast takes no notice.
  HostCommon::UI::UITempMsg::SetSuppression([&] { return guideShown; });
  EXPECT_FALSE(HostCommon::UI::UITempMsg::ShowTmpMsg(canvas, "hidden", 2));
  EXPECT_TRUE(Services::Accounts::Utils::UI::UITempMsg::ShowTmpMsg(canvas, "shown", 2));
  guideShown = false;
  EXPECT_TRUE(HostCommon::UI::UITempMsg::ShowTmpMsg(canvas, "shown", 2));
}

TEST_F(Windows, OneLoadingWindowPerParentBlocksUntilItsLatestTimeIsUp) {
  ForBothKits([this]<class Kit> {
    SCOPED_TRACE(Kit::kPrefix);
    UiUtil<Kit>::ShowLoadingWindow(canvas, 2);
    engine.Advance(1s);
    // Reuses the window that is there and starts its 2 seconds afresh. It therefore still blocks
    // at 2.9 seconds from the first show and is gone at 3.1; without the new start it would have
    // ended at 2.
    UiUtil<Kit>::ShowLoadingWindow(canvas, 2);
    EXPECT_THAT(Children(*canvas), ElementsAre("Game", std::string(Kit::kLoadingName)));
    EXPECT_FALSE(player.CanClick("Game"));
    engine.Advance(1900ms);
    EXPECT_FALSE(player.CanClick("Game"));
    engine.Advance(200ms);
    EXPECT_TRUE(player.CanClick("Game"));

    // A stopped game clock holds it, until it is hidden.
    GameTime::Current().SetScale(0);
    UiUtil<Kit>::ShowLoadingWindow(canvas, 1);
    engine.Advance(5s);
    EXPECT_FALSE(player.CanClick("Game"));
    UiUtil<Kit>::HideLoadingWindow(canvas);
    // Hiding again before a frame has run must do no harm.
    UiUtil<Kit>::HideLoadingWindow(canvas);
    engine.Frame();
    EXPECT_TRUE(player.CanClick("Game"));
    GameTime::Current().SetScale(1);
  });

  // Only the account kit keeps a window with a negative time; the real-name kit's waits a frame.
  UiUtil<AccountKit>::ShowLoadingWindow(canvas, -1);
  UiUtil<RealNameKit>::ShowLoadingWindow(canvas, -1);
  engine.Advance(10s);
  // The one that is left is the account kit's window, even after 10 seconds.
  EXPECT_THAT(Children(*canvas), ElementsAre("Game", "ui_loading"));
}

TEST_F(Windows, TheRealNameLoadingWindowPlaysItsFramesOnTheGameClock) {
  const auto window = HostCommon::UI::UILoading::ShowLoadingWindow(canvas);
  const auto image = window->Object().Require<ui::Image>("Image");
  const auto frames = assets::RequireResource<LoadingSprites>("Common/loading_sprites")->loadingSprites;
  ASSERT_EQ(frames.size(), 8);
  std::vector<std::shared_ptr<const ui::Sprite>> shown;
  // Samples the image every 100 ms, which is the time one frame stays up.
  for (int i = 0; i < 10; ++i) {
    shown.push_back(image->GetSprite());
    engine.Advance(100ms);
  }
  EXPECT_EQ(shown.front(), frames[0]);
  EXPECT_EQ(shown[3], frames[3]);
  // Sample 9 lies 900 ms in. After eight frames the list starts over, and 9 - 8 = 1, so the second
  // frame is showing.
  EXPECT_EQ(shown[9], frames[1]);

  GameTime::Current().SetScale(0);
  // With the game clock stopped, a second of real time must neither change the picture nor end the
  // window.
  const auto still = image->GetSprite();
  engine.Advance(1s);
  EXPECT_EQ(image->GetSprite(), still);
  EXPECT_TRUE(window);
}

TEST_F(Windows, EveryWindowFitsTheScreenInBothOrientationsAndLanguages) {
  const struct {
    std::string Language, Title, Content, Long, Toast, Confirm, Cancel;
  } languages[] = {
      {"Chinese", "账号提示", "登录已过期，请重新登录。",
       "您的账号已在另一台设备上登录。如非本人操作，请尽快修改密码，并检查绑定的手机号与邮箱是否正确。", "验证码已发送",
       "立即绑定", "稍后再说"},
      {"English", "Account notice", "Your session has expired. Please sign in again.",
       "Your account was just signed in on another device. If that was not you, change your password at once and check "
       "that the phone number and e-mail address bound to it are still yours.",
       "A verification code has been sent", "Bind now", "Not now"}};
  // Both orientations with both languages make four rounds, and each round builds its own set of
  // windows.
  for (const auto& [width, height] : {std::pair(1280, 720), {720, 1280}}) {
    engine.Device().Resize(width, height);
    for (const auto& each : languages) {
      terms::SetCurrentLanguage(each.Language);
      const std::string name = each.Language + "." + (width > height ? "landscape" : "portrait");
      SCOPED_TRACE(name);
      const std::vector<Handle<SceneObject>> windows = {
          UiUtil<AccountKit>::ShowDialogWindow(canvas, each.Title, each.Content, nullptr, nullptr)->Object(),
          UiUtil<RealNameKit>::ShowDialogWindow(canvas, each.Title, each.Long, {each.Confirm, {}}, {each.Cancel, {}})
              ->Object(),
          UiUtil<AccountKit>::ShowDialogWindow(canvas, each.Title, each.Long, {each.Confirm, {}}, {each.Cancel, {}})
              ->Object(),
          UITempMsg<AccountKit>::ShowTmpMsg(canvas, each.Toast, 2)->Object(),
          UITempMsg<RealNameKit>::ShowTmpMsg(canvas, each.Long, 2)->Object(),
          LoadingWindow<AccountKit>::ShowLoadingWindow(canvas, -1)->Object(),
          LoadingWindow<RealNameKit>::ShowLoadingWindow(canvas, 9)->Object()};
      // Gives the windows time to come to rest before they are measured. The toasts were given 2
      // seconds and the real-name loading window 9, so their objects still exist during the few
      // frames below; the account kit's loading window stays until it is destroyed.
      engine.Advance(600ms);
      for (std::size_t shown = 0; shown < windows.size(); ++shown) {
        // Leaves one window active at a time, so that its picture is not covered by the other six.
        for (std::size_t other = 0; other < windows.size(); ++other) windows[other]->SetActive(other == shown);
        engine.Frame();
        test::Snapshot(name + "." + windows[shown]->Name() + std::to_string(shown));
        for (const auto& label : windows[shown]->GetComponentsInChildren<ui::Text>()) {
          EXPECT_TRUE(label->Fits()) << label->Object().Path();
        }
        // Toasts and loading windows have no DialogContent, so the checks of the card apply to the
        // three dialogs alone.
        if (const auto card = windows[shown]->Find("DialogContent")) {
          const ui::Rect area = ScreenArea(card);
          EXPECT_GT(std::min(area.X, area.Y), 16);
          // y grows upwards: the content's lower edge has to lie above the upper edge of the
          // button row, or a long text would run into the buttons.
          EXPECT_GT(ScreenArea(card->Find("Content")).Y, ScreenArea(card->Find("Btns")).Max().y);
        }
      }
      // Clears the canvas before the next language, so that no window is carried over into its
      // pictures.
      for (const auto& window : windows) window->Destroy();
    }
  }
}

TEST_F(Windows, EachKitLoadsThroughItsOwnLoaderAndKeepsOnlyATemplateThatLoaded) {
  std::vector<std::string> asked;
  bool missing = true;
  // Notes each path the account kit asks for. While missing is true it finds nothing, and
  // afterwards it passes the request on to the ordinary lookup.
  KitTemplates<AccountKit>::SetLoader([&](std::string_view path, std::span<const char* const> suffixes) {
    asked.emplace_back(path);
    return missing ? nullptr : assets::FindResource(path, suffixes);
  });
  using Toast = Services::Accounts::Utils::UI::UITempMsg;
  EXPECT_THROW(Toast::ShowTmpMsg(canvas, "a", 1), KeyNotFoundError);
  missing = false;
  Toast::ShowTmpMsg(canvas, "b", 1);
  Toast::ShowTmpMsg(canvas, "c", 1);
  Services::Accounts::Utils::UI::UiUtil::ShowLoadingWindow(canvas);
  // The toast's template is asked for twice, for "a", which failed, and for "b". "c" asks for
  // nothing because the loaded template was kept, whereas the earlier failure was not. The loading
  // window then asks for its own path.
  EXPECT_THAT(asked, ElementsAre("AccountSdkPrefabs/temp_message", "AccountSdkPrefabs/temp_message",
                                 Services::Accounts::Utils::UI::UiUtil::uiLoadingPath));
  // The template is already there by now, so what fails is the empty parent, and with a different
  // error.
  EXPECT_THROW(Toast::ShowTmpMsg({}, "d", 1), MissingObjectError);
}

TEST_F(Windows, RealNameViewsAreFoundByNameInTheirFolder) {
  using HostCommon::UI::UiUtil;
  EXPECT_EQ(UiUtil::GetViewTemplate("Common", "UILoading"), assets::RequireResource<SceneObject>("Common/UILoading"));
  // The name must match in letter case as well. A wrong name or folder gives an empty result and
  // no exception.
  EXPECT_FALSE(UiUtil::GetViewTemplate("Common", "uiloading"));
  EXPECT_FALSE(UiUtil::GetViewTemplate("Nowhere", "UILoading"));
  EXPECT_FALSE(UiUtil::InstantiateCommonView<SimpleAnimator>(canvas));

  // One loading window under a parent, which goes after 3 seconds unless told otherwise.
  const auto loading = UiUtil::GetCommonView<HostCommon::UI::UILoading>(canvas);
  // Asking again returns the same window, so code can call this without first checking whether one
  // is up.
  EXPECT_EQ(UiUtil::GetCommonView<HostCommon::UI::UILoading>(canvas), loading);
  loading->ShowView();
  // Still there at 2.9 seconds and gone at 3.1, which puts the default between the two.
  engine.Advance(2900ms);
  EXPECT_TRUE(loading);
  engine.Advance(200ms);
  EXPECT_FALSE(loading);
}

TEST_F(Windows, TemplateCaptionsFollowTheLanguageAndGivenOnesStay) {
  terms::SetCurrentLanguage("Chinese");
  const auto plain = UiUtil<AccountKit>::ShowDialogWindow(canvas, "", "", nullptr, nullptr);
  const auto captioned = UiUtil<AccountKit>::ShowDialogWindow(canvas, "", "", {"绑定", {}}, {"", {}});
  engine.Frame();
  EXPECT_EQ(player.Read(plain->Object().Find(kAgree)), "确定");
  terms::SetCurrentLanguage("English");
  engine.Frame();
  // This dialog was given no captions, so its template's own texts change with the language even
  // while it is open.
  EXPECT_EQ(player.Read(plain->Object().Find(kDisagree)), "Cancel");
  // The caption came from the caller, so the change of language must not replace it.
  EXPECT_EQ(captioned->AgreeBtn()->Object().GetComponentInChildren<ui::Text>()->GetText(), "绑定");
}

}  // namespace
}  // namespace Orvalis::view_kit
