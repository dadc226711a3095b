#include "orvalis/platform/ui/widgets/input_field.h"

#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/platform/ui/widgets/toggle.h"
#include "tests/platform/ui/ui_test.h"

namespace Orvalis::ui {
namespace {

using testing::ElementsAre;

class Form : public UiTest {
 protected:
  void SetUp() override {
    Show(R"({"name": "Form", "style": "panel", "children": [
              {"name": "Name", "style": "field", "children": [{"name": "Placeholder", "Text": {"text": "Your name"}}]},
              {"name": "Id", "style": "field", "InputField": {"readOnly": true, "text": "42"}},
              {"name": "Agree", "style": "toggle"},
              {"name": "Password", "style": "password-field"},
              {"name": "Ok", "style": "button"}]})");
    name = Get<InputField>("Form/Name");
    password = Get<InputField>("Form/Password");
  }

  Handle<InputField> name, password;
};

TEST_F(Form, AMaskedFieldTakesChineseAndNeverShowsIt) {
  player.Fill("Password", "密码😀");
  SendComposition("ni");
  EXPECT_EQ(player.Read("Password"), "•••••");
  EXPECT_EQ(password->GetText(), "密码😀");

  player.Press(Key::Backspace);  // The input method's, not the field's.
  SendText("你");
  EXPECT_EQ(player.Read("Password"), "••••");
  password->SetMasked(false);
  EXPECT_EQ(player.Read("Password"), "密码😀你");
}

TEST_F(Form, EditsWholeCharactersAtTheCaret) {
  EXPECT_EQ(player.Read("Name"), "Your name");
  player.Fill("Name", "a中😀<b>");
  for (const Key key : {Key::Home, Key::Left, Key::Backspace, Key::Right, Key::Delete}) player.Press(key);
  player.Type("1");
  for (const Key key : {Key::Right, Key::Backspace, Key::End, Key::Right, Key::Delete}) player.Press(key);
  SendText("2\r\n\t3");
  EXPECT_EQ(player.Read("Name"), "a1<b>23");

  player.ClickAt(AreaOf("Form/Name").Min() + Vector2(5, 30));
  player.Type("0");
  EXPECT_EQ(name->GetText(), "0a1<b>23");

  SendComposition("unfinished");
  player.ClickAt({5, 5});
  EXPECT_EQ(player.Read("Name"), "0a1<b>23");
  EXPECT_FALSE(TextInputArea());
}

TEST_F(Form, ReportsEachRealChangeAndLetsAHandlerCutTheText) {
  std::vector<std::string> changes;
  name->Changed += [&](const std::string& text) {
    changes.push_back(text);
    name->SetText(text.substr(0, 3));
  };
  name->SetText("ac");
  name->SetText("ac");
  name->SetText("a\nc");
  player.Click("Name");
  player.Press(Key::Delete);
  player.Press(Key::Left);
  player.Type("bX");
  EXPECT_THAT(changes, ElementsAre("ac", "abc", "abXc", "abX"));
}

TEST_F(Form, ALongTextSlidesToKeepTheCaretInView) {
  player.Fill("Name", std::string(60, 'm'));
  const Rect bounds = Get<Rectangle>("Form/Name/Text")->Bounds();
  EXPECT_TRUE(bounds.Contains(name->Label()->CharacterBox(59)->Center()));
  player.Press(Key::Home);
  EXPECT_TRUE(bounds.Contains(name->Label()->CharacterBox(0)->Center()));
}

TEST_F(Form, CanBeFilledInByKeysAlone) {
  std::string events;
  Get<Toggle>("Form/Agree")->Changed += [&](bool on) { events += on ? "on " : "off "; };
  Get<Button>("Form/Ok")->Clicked += [&] { events += "ok "; };
  name->Submitted += [&] { events += "name "; };
  BackPressed() += [&] { events += "back"; };

  player.Press(Key::Tab);
  player.Type("Ann");
  player.Press(Key::Enter);
  player.Type("pw");
  player.Press(Key::BackTab);
  player.Press(Key::Enter);
  EXPECT_TRUE(player.Sees("Checkmark"));
  for (const Key key : {Key::Tab, Key::Tab, Key::Enter, Key::Tab}) player.Press(key);
  EXPECT_TRUE(name->HasFocus());
  player.Press(Key::Back);
  EXPECT_EQ(events, "name on ok ");
  player.Press(Key::Back);

  EXPECT_EQ(events, "name on ok back");
  EXPECT_EQ(name->GetText() + password->GetText(), "Annpw");
  EXPECT_THROW(player.Fill("Id", "7"), sandbox::PlayerError);
}

TEST_F(Form, KeysDoNotReachThroughAModal) {
  player.Fill("Name", "Ann");
  const Rect area = AreaOf("Form/Name");
  EXPECT_NEAR(TextInputArea()->Y, 720 - area.Max().y, 0.5);

  Build(R"({"name": "Modal", "style": "scrim", "children": [{"name": "Close", "style": "button"}]})", canvas);
  SendText("e");
  EXPECT_EQ(name->GetText(), "Ann");
  for (int presses = 0; presses < 2; ++presses) {
    player.Press(Key::Tab);
    EXPECT_TRUE(Get<Button>("Modal/Close")->HasFocus());
  }
}

TEST_F(Form, AModalAlsoCoversWhatTouchesOrPassesTheScreensEdge) {
  for (const int y : {340, 350, 900}) {
    Show(R"({"name": "Edge", "style": "button", "Rectangle": {"size": [200, 40]}, "position": [0, )" +
         std::to_string(y) + "]}");
    player.Press(Key::Tab);
    EXPECT_TRUE(Get<Button>("Edge")->HasFocus());
    Build(R"({"style": "scrim"})", canvas);
    player.Press(Key::Tab);
    EXPECT_FALSE(Get<Button>("Edge")->HasFocus()) << y;
  }
}

TEST_F(Form, AHandlerMayDestroyTheFormWhileThePlayerTypes) {
  name->Changed += [&](const std::string&) { canvas->Destroy(); };
  player.Fill("Name", "ab");
  player.Press(Key::Enter);
  EXPECT_FALSE(TextInputArea());
}

}  // namespace
}  // namespace Orvalis::ui
