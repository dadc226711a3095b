#include <functional>
#include <string>

#include "orvalis/base/error.h"
#include "orvalis/platform/ui/immediate/gui.h"
#include "orvalis/platform/ui/input/handlers.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/platform/ui/widgets/input_field.h"
#include "tests/platform/ui/ui_test.h"
#include "tests/support/snapshot.h"

namespace Orvalis::ui {
namespace {

/// A GUI whose drawing the test gives, over a canvas with a button and a field as large as the screen.
class ImmediateGui : public UiTest {
 protected:
  void SetUp() override {
    Show(R"({"name": "Under", "style": "fill", "Image": {}, "Button": {}})");
    Get<Button>("Under")->Clicked += [this] { ++clicksBelow; };
    gui::Passes() += [this](gui::Pass& pass) {
      ++passes;
      if (draw) draw(pass);
    };
  }

  /// What the GUI draws takes input from the next frame on.
  void Draw(std::function<void(gui::Pass&)> drawing) {
    draw = std::move(drawing);
    engine.Frame();
  }

  void Tap(Point at) {
    SendPointerDown(at);
    engine.Frame();
    SendPointerUp(at);
    engine.Frame();
  }

  void Press(Key key) {
    SendKey(key);
    engine.Frame();
  }

  void Type(std::string_view text) {
    SendText(text);
    engine.Frame();
  }

  const gui::Skin& skin = gui::Skin::Default();
  std::function<void(gui::Pass&)> draw;
  int clicksBelow = 0;
  int passes = 0;
};

TEST_F(ImmediateGui, AButtonClicksOnAReleaseOverItAndKeepsThePressFromTheCanvas) {
  int clicks = 0;
  Draw([&](gui::Pass& pass) { clicks += pass.Button({100, 100, 200, 80}, "Go", skin.Button); });

  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(clicksBelow, 0);

  SendPointerDown({150, 150});
  SendPointerMove({600, 400});
  SendPointerUp({600, 400});
  engine.Frame();
  EXPECT_EQ(clicks, 1) << "released elsewhere";
  EXPECT_EQ(clicksBelow, 0) << "the press stays with the GUI";

  Tap({600, 400});
  EXPECT_EQ(clicksBelow, 1) << "what the GUI does not cover reaches the canvas";

  Draw({});
  Tap({150, 150});
  EXPECT_EQ(clicksBelow, 2) << "a button that is no longer drawn takes nothing";
}

TEST_F(ImmediateGui, EachEventHasAPassOfItsOwnBeforeThePassThatDraws) {
  std::vector<gui::EventType> seen;
  Draw([&](gui::Pass& pass) {
    seen.push_back(pass.Current().Type);
    pass.Button({0, 0, 100, 100}, "", skin.Button);
  });
  seen.clear();
  SendPointerDown({50, 50});
  SendPointerUp({50, 50});
  engine.Frame();
  EXPECT_THAT(seen,
              testing::ElementsAre(gui::EventType::PointerDown, gui::EventType::PointerUp, gui::EventType::Repaint));
}

TEST_F(ImmediateGui, AToggleFlipsOnEveryClick) {
  bool on = false;
  Draw([&](gui::Pass& pass) { on = pass.Toggle({0, 0, 300, 80}, on, "Switch", skin.Toggle); });
  Tap({40, 40});
  EXPECT_TRUE(on);
  Tap({250, 40});
  EXPECT_FALSE(on);
}

TEST_F(ImmediateGui, AFieldTakesKeysAndTextWhileItHasTheFocus) {
  Show(R"({"name": "Field", "style": "field", "InputField": {}})");
  const auto below = Get<InputField>("Field");
  std::string typed = "ab";
  Draw([&](gui::Pass& pass) { typed = pass.TextField({0, 0, 300, 80}, typed, skin.TextField); });
  player.Click("Field");
  Type("x");
  EXPECT_EQ(typed, "ab") << "the canvas's field has the focus";

  Tap({100, 40});
  EXPECT_EQ(TextInputArea(), (Rect{0, 0, 300, 80}));
  Press(Key::Backspace);
  Type("c\n年");
  EXPECT_EQ(typed, "ac年");
  Press(Key::Backspace);
  EXPECT_EQ(typed, "ac") << "a character goes whole";
  EXPECT_EQ(below->GetText(), "x");

  Press(Key::Enter);
  EXPECT_NE(TextInputArea(), (Rect{0, 0, 300, 80}));
  Type("d");
  EXPECT_EQ(typed, "ac");
  EXPECT_EQ(below->GetText(), "xd") << "the keys go back to where they went before";

  Tap({100, 40});
  SendText("e");
  SendPointerDown({640, 600});
  SendText("f");
  engine.Frame();
  EXPECT_EQ(typed, "ace") << "a press elsewhere ends the editing after what came before it";
  SendPointerUp({640, 600});
  engine.Frame();

  player.Click("Field");
  Tap({100, 40});
  Draw({});
  Type("g");
  EXPECT_EQ(below->GetText(), "xdg") << "a field that is gone takes no keys";
}

TEST_F(ImmediateGui, AFieldKeepsWhatIsTypedWhileTheCallerPassesAnotherText) {
  std::string typed;
  Draw([&](gui::Pass& pass) { typed = pass.TextField({0, 0, 300, 80}, "7", skin.TextField); });
  Tap({100, 40});
  Press(Key::Backspace);
  EXPECT_EQ(typed, "");
  Type("31");
  EXPECT_EQ(typed, "31");
  Press(Key::Enter);
  EXPECT_EQ(typed, "7") << "the caller's text once the editing ends";
}

TEST_F(ImmediateGui, AnAreaBreaksLinesOnEnterAndTheBackButtonLeavesIt) {
  std::string typed;
  Draw([&](gui::Pass& pass) { typed = pass.TextArea({0, 0, 300, 200}, typed, skin.TextArea); });
  Tap({100, 100});
  Type("a");
  Press(Key::Enter);
  Type("b");
  EXPECT_EQ(typed, "a\nb");
  int backs = 0;
  BackPressed() += [&] { ++backs; };
  Press(Key::Back);
  EXPECT_FALSE(TextInputArea());
  Press(Key::Back);
  EXPECT_EQ(backs, 1) << "the first press only left the area";
}

TEST_F(ImmediateGui, TheWheelAndADragScrollWithinWhatTheAreaHoldsAlsoFromAButton) {
  Point scroll{0, 0};
  int clicked = -1;
  Draw([&](gui::Pass& pass) {
    scroll = pass.BeginScrollView({0, 0, 400, 200}, scroll);
    for (int row = 0; row < 5; ++row) {
      if (pass.Button({0, row * 100.f, 300, 100}, std::to_string(row), skin.Button)) clicked = row;
    }
    pass.EndScrollView();
  });

  SendWheel({350, 100}, {0, 1});
  engine.Frame();
  EXPECT_EQ(scroll, Point(0, 40));
  Tap({100, 100});
  EXPECT_EQ(clicked, 1) << "the second row lies under the pointer now";

  SendWheel({350, 100}, {0, 100});
  engine.Frame();
  EXPECT_EQ(scroll, Point(0, 300)) << "the last row ends at the area's bottom";

  SendPointerDown({350, 150});
  SendPointerMove({350, 200});
  SendPointerUp({350, 200});
  engine.Frame();
  EXPECT_EQ(scroll, Point(0, 250));
  EXPECT_EQ(clicksBelow, 0);

  Tap({100, 300});
  EXPECT_EQ(clicksBelow, 1) << "rows scrolled out of the area take no press";

  clicked = -1;
  SendPointerDown({100, 100});
  SendPointerMove({100, 105});
  SendPointerMove({100, 130});
  SendPointerUp({100, 130});
  engine.Frame();
  EXPECT_EQ(scroll, Point(0, 220)) << "a finger that slides off a button drags the area";
  EXPECT_EQ(clicked, -1);
}

TEST_F(ImmediateGui, DrawsOverTheCanvasesAndRepaintsOnlyWhatChanges) {
  const auto teal = std::make_shared<gui::Texture>(Color::FromRgb(0x4E8D7C));
  gui::Style style = skin.Button;
  style.Background = teal;
  style.FontSize = 24;
  std::string text = "实名";
  Draw([&](gui::Pass& pass) {
    pass.Button({0, 0, 200, 100}, text, style);
    pass.DrawTexture({300, 0, 8, 8}, gui::Texture(Color::FromRgb(0xFF0000)));
  });
  engine.Frame();
  const auto picture = test::Snapshot();
  EXPECT_EQ(picture.At(5, 5).ToHexRgb(), "4E8D7C");
  EXPECT_EQ(picture.At(304, 4).ToHexRgb(), "FF0000");
  EXPECT_EQ(picture.At(310, 4), kWhite) << "the canvas's image shows beside";
  int lit = 0;
  for (int x = 60; x < 140; ++x) lit += picture.At(x, 50) == kWhite;
  EXPECT_GT(lit, 3) << "the text is drawn in the middle";

  const auto shown = CurrentDrawList();
  engine.Frames(3);
  EXPECT_EQ(CurrentDrawList(), shown);
  teal->SetPixel(Color::FromRgb(0xFF0000));
  engine.Frame();
  EXPECT_NE(CurrentDrawList(), shown);
  EXPECT_EQ(test::Snapshot().At(5, 5).ToHexRgb(), "FF0000");
}

TEST_F(ImmediateGui, AHandlerThatThrowsIsLoggedAndTheOthersStillDraw) {
  gui::Passes() += [](gui::Pass&) { throw InvalidOperationError("broken panel"); };
  engine.Frame();
  EXPECT_THAT(engine.Console().Errors(), testing::Contains(testing::HasSubstr("broken panel")));
  EXPECT_GT(passes, 0);
  engine.Console().Clear();
}

}  // namespace
}  // namespace Orvalis::ui
