/*
 * Checks what the UI draws: how sprite paths are parsed, which pixels and draw lists a scene
 * yields, which heading lies in front, and whether themed widgets fit their texts. The sprite
 * tests need no engine; the others use the UiTest fixture, where Show destroys the old `canvas`,
 * builds a new one and runs a frame. A test then reads the result, or changes something and reads
 * again.
 */
#include "orvalis/platform/ui/graphics/image.h"
#include "orvalis/platform/ui/graphics/internal/sprite_file.h"
#include "orvalis/platform/ui/layout/canvas.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/platform/ui/widgets/dropdown.h"
#include "tests/platform/ui/ui_test.h"
#include "tests/support/snapshot.h"

namespace Orvalis::ui {
namespace {

using Painting = UiTest;
using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The path goes into the JSON unescaped, so it must hold no quote or backslash. The second
// argument is the file name that the error test looks for.
Sprite SpriteOf(const std::string& path) {
  return ParseSprite(R"({"size": [9, 9], "shapes": [{"path": ")" + path + R"("}]})", "a.sprite.json");
}

TEST(SpriteFile, ResolvesRelativeAndRepeatedCommands) {
  std::vector<Point> points;
  // The second pair after m is an implied relative line: (1, 1) + (2, -1) = (3, 0). The q runs
  // from (3.5, 4) to (6.5, 7). Its single control point (6.5, 4) is turned into cubic ones, the
  // first at 3.5 + 2/3 * 3 = 5.5. After z, l counts from the start of the outline, hence (2, 2).
  const Sprite sprite = SpriteOf("m1,1 2-1 h.5 V4 q3 0 3 3z l1 1");
  for (const PathStep& step : sprite.Shapes[0].Path) points.push_back(step.To);
  EXPECT_EQ(points, (std::vector<Point>{{1, 1}, {3, 0}, {3.5, 0}, {3.5, 4}, {6.5, 7}, {1, 1}, {2, 2}}));
  EXPECT_EQ(sprite.Shapes[0].Path[4].Control1, Point(5.5, 4));
}

TEST(SpriteFile, NamesTheFileOfABadPath) {
  // In turn: a line before any move, numbers without a command, a move without numbers, numbers
  // after Z, an unknown command, a number too large for a float, and one that is no number.
  for (const char* path : {"L1 1", "1 1", "M1", "M0 0 Z 1 1", "M0 0 X1 1", "M0 1e99", "M0 nan"}) {
    EXPECT_THAT([&] { SpriteOf(path); }, ThrowsMessage<FormatError>(HasSubstr("a.sprite.json"))) << path;
  }
}

TEST_F(Painting, ABadFieldNamesItsNode) {
  for (const std::string field : {R"("sprite": "Icons/none")", R"("color": "#12")"}) {
    EXPECT_THAT([&] { Show(R"({"name": "Logo", "Image": {)" + field + "}}"); },
                ThrowsMessage<TemplateError>(AllOf(HasSubstr("Root.json"), HasSubstr("Logo"))));
  }
}

TEST_F(Painting, PutsThingsWhereThePointerFindsThem) {
  Show(R"({"name": "Back", "style": "fill", "Image": {"color": "black"}},
          {"name": "Window", "style": "top-right", "Rectangle": {"size": [100, 100]}, "Clip": {},
           "CanvasGroup": {"alpha": 0.6}, "children": [
             {"name": "Wide", "style": "top", "Rectangle": {"size": [400, 50]}, "Image": {"color": "red"}}]},
          {"name": "Check", "Rectangle": {"size": [480, 240]}, "Image": {"sprite": "Icons/check", "color": "lime"}})");
  const auto picture = test::Snapshot();
  // Window covers x 1180 to 1280 and y 0 to 100. Wide is red at the group's alpha over black: 0.6
  // * 255 = 153 = 0x99.
  EXPECT_EQ(picture.At(1200, 25).ToHexRgb(), "990000");
  EXPECT_EQ(picture.At(1200, 75), kBlack);
  // Wide is broader than Window and would reach this point, but Clip cuts it off at x 1180.
  EXPECT_EQ(picture.At(1170, 25), kBlack);
  // A square of 240 centred in the 480 x 240 rectangle starts at x 640 - 120 = 520, which the
  // offsets count from.
  EXPECT_EQ(picture.At(520 + 100, 240 + 170).ToHexRgb(), "00FF00");  // The tip of the check mark points down.
}

// A title that a later window, or one on a higher canvas, lies over is not in front; nor is one faded out or empty.
TEST_F(Painting, TheFrontHeadingIsTheOutermostAroundTheTitleDrawnLast) {
  Show(
      R"({"name": "Board", "style": "card", "children": [{"name": "Title", "style": "title", "Text": {"text": "Board"}}]},
          {"name": "Page", "style": "card", "CanvasGroup": {}, "children": [
            {"name": "Bar", "Rectangle": {}, "Heading": {},
             "children": [{"name": "Text", "style": "title", "Text": {"text": "Page"}}]}]})");
  const auto lower = Build(R"({"style": "canvas", "Canvas": {"sortingOrder": -1},
                               "children": [{"name": "Title", "style": "title", "Text": {"text": "Lower"}}]})");
  // Page is the later sibling and covers Board. The Heading on Bar makes Bar the answer instead of
  // the title inside it; Board has no Heading, so below its title itself is returned.
  EXPECT_EQ(FrontHeading(), canvas->Find("Page/Bar"));
  Get<CanvasGroup>("Page")->SetAlpha(0);
  EXPECT_EQ(FrontHeading(), canvas->Find("Board/Title"));
  Get<CanvasGroup>("Page")->SetAlpha(1);
  Get<Text>("Page/Bar/Text")->SetText("");
  EXPECT_EQ(FrontHeading(), canvas->Find("Board/Title"));
  lower->GetComponent<Canvas>()->SetSortingOrder(1);
  EXPECT_EQ(FrontHeading(), lower->Find("Title"));
  // A note on the first canvas lies beneath the other, over the board, since the page shows no title.
  const auto note = Build(R"({"name": "Note", "Image": {"color": "black"}, "Rectangle": {"size": [10, 10]}})", canvas);
  EXPECT_EQ(FrontHeadingBeneath(*note), canvas->Find("Board/Title"));
  // Board is drawn first on its canvas, and the other canvas now lies above with order 1, so
  // nothing is left beneath.
  EXPECT_EQ(FrontHeadingBeneath(*canvas->Find("Board")), Handle<SceneObject>());
  note->SetActive(false);
  // An inactive object sets no bound: the answer is the front heading of the whole screen.
  EXPECT_EQ(FrontHeadingBeneath(*note), lower->Find("Title"));
  lower->Destroy();
  canvas->Destroy();
  EXPECT_FALSE(FrontHeading());
}

TEST_F(Painting, TheDrawListStaysTheSameUntilSomethingLooksDifferent) {
  Show(R"({"name": "Ok", "style": "button", "children": [{"name": "Text", "Text": {"text": "OK"}}]})");
  auto shown = CurrentDrawList();
  // Stores the current list and compares the one seen by the previous call with it, so each call
  // covers just what happened since the last.
  const auto repaints = [&] { return std::exchange(shown, CurrentDrawList()) != CurrentDrawList(); };

  SceneObject::Create("Unseen");
  Get<Text>("Ok/Text")->SetText("OK");
  engine.Frames(2);
  EXPECT_FALSE(repaints());

  // The changes add up, so their order matters: Release needs the Hold before it, Tab comes while
  // the button can still be used, and destroying the canvas must be last because Get looks things
  // up in it.
  const std::function<void()> changes[] = {
      [&] { player.Hold("Ok"); },
      [&] { player.Release(); },
      [&] { player.Press(Key::Tab); },
      [&] { Get<Button>("Ok")->SetInteractable(false); },
      [&] { Get<Text>("Ok/Text")->SetText("Done"); },
      [&] { Get<Image>("Ok")->SetEnabled(false); },
      [&] { engine.Device().Resize(720, 1280); },
      [&] { canvas->Destroy(); },
  };
  for (const auto& change : changes) {
    change();
    EXPECT_TRUE(repaints()) << &change - changes;
  }
}

// The names form the paths used in the test below. Some of those, such as Buttons/Ok/Text, are not
// written here and come from the theme's styles.
constexpr const char* kGallery = R"({"name": "Gallery", "style": "scrim", "children": [
  {"name": "Panel", "style": "panel", "VerticalLayout": {"spacing": 14}, "children": [
    {"name": "Title", "style": "title"},
    {"name": "Close", "style": "close-button"},
    {"name": "Terms", "style": "rich-body"},
    {"name": "Kind", "style": "dropdown"},
    {"name": "Account", "style": "field"},
    {"name": "Password", "style": ["password-field", "room-right"], "children": [
      {"name": "Eye", "style": ["icon-button", "right"], "position": [-8, 0],
       "children": [{"name": "Image", "Image": {"sprite": "Icons/eye_closed"}}]}]},
    {"name": "Options", "style": "row", "Rectangle": {"size": [0, 48]}, "children": [
      {"name": "Agree", "style": ["toggle", "grow"]},
      {"name": "Forgot", "style": "link-button", "Rectangle": {"size": [200, 0]},
       "children": [{"name": "Text", "Text": {"alignment": "Right"}}]}]},
    {"name": "Buttons", "style": "row", "children": [
      {"name": "Cancel", "style": ["secondary-button", "grow"]}, {"name": "Ok", "style": ["button", "grow"]}]}]},
  {"name": "Toast", "style": ["toast", "top"], "position": [0, -8]}]})";

TEST_F(Painting, TheThemesWidgetsFitBothLanguagesOnEveryScreen) {
  const struct {
    const char* Path;
    const char* Words[2];
  } terms[] = {
      {"Panel/Title", {"Sign in", "账号登录"}},
      {"Panel/Terms",
       {"Read the <link=1>Privacy Policy</link> <b>before</b> you go on.",
        "继续前请<b>仔细</b>阅读<link=1>《隐私政策》</link>。"}},
      {"Panel/Account/Placeholder", {"Phone number or e-mail address", "请输入手机号或邮箱"}},
      {"Panel/Options/Agree/Label", {"Remember me", "记住账号"}},
      {"Panel/Options/Forgot/Text", {"Forgot password?", "忘记密码？"}},
      {"Panel/Buttons/Cancel/Text", {"Create a new account", "注册"}},
      {"Panel/Buttons/Ok/Text", {"Sign in", "登录"}},
      {"Toast/Text", {"The code has been sent", "验证码已发送"}},
  };
  for (const auto [width, height] : {std::pair{1280, 720}, {720, 1280}, {1200, 540}, {540, 1200}}) {
    for (const int language : {0, 1}) {
      // Only width and language make up the name, so the widths above must differ or snapshots
      // would share one: 1280 x 720 gives "1280-en" and "1280-zh".
      const std::string name = std::to_string(width) + (language ? "-zh" : "-en");
      SCOPED_TRACE(name);
      engine.Device().Resize(width, height);
      // A fresh gallery for each pass, so that no ticked toggle, typed password or open list is
      // carried over.
      Show(kGallery);
      for (const auto& term : terms) Get<Text>(std::string("Gallery/") + term.Path)->SetText(term.Words[language]);
      Get<Dropdown>("Gallery/Panel/Kind")
          ->SetOptions({"ann@example.test", "13800138000", "玩家一号", "Trần An", "guest", "test"});
      player.Click("Agree");
      player.Fill("Password", "secret");
      // Clicked in one language only, so the snapshots show the dropdown both untouched and
      // clicked.
      if (language) player.Click("Kind");
      test::Snapshot(name);

      for (const auto& text : canvas->GetComponentsInChildren<Text>()) EXPECT_TRUE(text->Fits()) << text->GetText();
      const Rect panel = AreaOf("Gallery/Panel");
      // AreaOf rounds to whole pixels, so a margin of 0.4 counts as 0 and fails.
      EXPECT_GT(std::min(panel.X, panel.Y), 0);
    }
  }
}

}  // namespace
}  // namespace Orvalis::ui
