/*
 * Checks the countdown that locks a button for some seconds and writes the time left on it or on a
 * separate label. Time moves by engine.Advance alone, so the seconds are exact, and the game
 * clock's scale applies to them. The countdown runs on after the call returns and has to cope with
 * its button being destroyed meanwhile.
 */
#include "orvalis/accounts/ui_hooks/cloud_save_ui_util.h"
#include "orvalis/platform/scene/game_time.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "tests/platform/ui/ui_test.h"

namespace Orvalis::Services::Accounts::Utils {
namespace {

using namespace std::chrono_literals;

/// A send button with its own caption, and a label beside it.
class Countdown : public ui::UiTest {
 protected:
  Countdown() {
    // The label starts inactive, so a test can tell that the countdown itself brought it up.
    Show(R"({"name": "Send", "style": "button", "children": [{"name": "Text", "Text": {"text": "Send"}}]},
            {"name": "Label", "style": "label", "position": [0, 100], "active": false})");
    button = Get<ui::Button>("Send");
    label = Get<ui::Text>("Label");
  }

  std::string Caption() const { return button->Object().Require<ui::Text>("Text")->GetText(); }

  Handle<ui::Button> button;
  Handle<ui::Text> label;
};

TEST_F(Countdown, ShowsTheSecondsLeftOnTheButtonAndFreesItAtTheEnd) {
  CloudSaveUiUtil::ShowIntervalBtnText(60, button);
  EXPECT_EQ(Caption(), "(60)秒后重新获取");
  EXPECT_FALSE(player.CanClick("Send") && button->IsUsable());
  engine.Advance(1s);
  EXPECT_EQ(Caption(), "(59)秒后重新获取");
  // One second has passed already, so 59 more complete the 60: the caption gives way to the one
  // for a new request and the button is free.
  engine.Advance(59s);
  EXPECT_EQ(Caption(), "获取验证码");
  EXPECT_TRUE(button->IsInteractable());

  // No time left: the button is free at the first step.
  button->SetInteractable(false);
  CloudSaveUiUtil::ShowIntervalBtnText(0, button);
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_EQ(Caption(), "获取验证码");
}

TEST_F(Countdown, ASeparateLabelShowsMeanwhileAndTheGameClockDrivesIt) {
  // With a label given, the button keeps its own caption "Send" and the label carries the count.
  CloudSaveUiUtil::ShowIntervalBtnText(3, button, label);
  EXPECT_TRUE(player.Sees("Label"));
  // At scale 0 five seconds pass without using up any of the three. After the scale returns, 1.5 s
  // leave "(2)" on the label, and 1.6 s more make 3.1 s, past the end.
  GameTime::Current().SetScale(0);
  engine.Advance(5s);
  EXPECT_FALSE(button->IsInteractable());
  GameTime::Current().SetScale(1);
  engine.Advance(1500ms);
  EXPECT_EQ(label->GetText(), "(2)秒后重新获取");
  engine.Advance(1600ms);
  EXPECT_FALSE(player.Sees("Label"));
  EXPECT_EQ(Caption(), "Send");
  EXPECT_TRUE(button->IsInteractable());
}

TEST_F(Countdown, EndsQuietlyOnceItsButtonIsGoneAndWritesNoMore) {
  label->Object().SetActive(true);
  CloudSaveUiUtil::ShowIntervalBtnText(10, button, label);
  engine.Advance(1s);
  // The text at the moment of destruction is kept, because a countdown still running would have
  // changed it within the next three seconds.
  const std::string shown = label->GetText();
  button->Object().Destroy();
  engine.Advance(3s);
  EXPECT_EQ(label->GetText(), shown);
  EXPECT_TRUE(player.Sees("Label"));
  // An empty button handle is refused at the call, unlike a button that goes away later, which
  // ends the countdown without an error.
  EXPECT_THROW(CloudSaveUiUtil::ShowIntervalBtnText(10, {}), MissingObjectError);
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::Utils
