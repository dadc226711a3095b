/*
 * Tests the smaller widgets: the delayed confirmation panel, the long press, the sprite animation,
 * the password toggle and the helpers for input fields. A simulated player clicks and reads on a
 * canvas built from templates, and the engine's clock moves in set steps. Callbacks made by Note
 * write to pressed, and calls configured in a template write to Ear, so the two routes can be told
 * apart. Tests that cover both kits run one body per kit in the same engine, so that body has to
 * reset pressed and the game clock itself.
 */
#include <gmock/gmock.h>

#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/scene/game_time.h"
#include "orvalis/platform/ui/graphics/internal/sprite_file.h"
#include "orvalis/view_kit/account_kit.h"
#include "orvalis/view_kit/realname_kit.h"
#include "orvalis/view_kit/register.h"
#include "tests/platform/ui/ui_test.h"

namespace Orvalis::view_kit {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

/// Notes the texts that templates send it.
struct Ear : Component {
  void Hear(const std::string& text) { Heard.push_back(text); }
  std::vector<std::string> Heard;

  static constexpr auto kMessages = std::tuple{Message("Hear", &Ear::Hear)};
};

class Widgets : public ui::UiTest {
 protected:
  Widgets() {
    RegisterViewKit();
    ComponentRegistry::Current().Register<Ear>("Ear");
  }

  /// A hidden confirmation panel whose template has a call of its own on the agree event.
  template <class Kit>
  Handle<DelayConfirm<Kit>> ShowPanel(bool needDelay = true) {
    // The component's key is put together from Kit::kPrefix, so one template builds the panel with
    // either kit's DelayConfirm. Ear stands beside the panel rather than inside it, so it can
    // still be read after the panel closes.
    Show(R"({"name": "Ear", "Ear": {}},
            {"name": "Panel", "active": false, "style": "card",
             ")" +
         std::string(Kit::kPrefix) + R"(DelayConfirm": {
               "NeedDealyTime": )" +
         (needDelay ? "true" : "false") + R"(,
               "ContentText": "Desc", "AgreeButton": "Agree", "DisagreeButton": "Disagree",
               "afterAgreeClick": {"calls": [{"target": "/Ear", "message": "Hear", "text": "template"}]}},
             "children": [
               {"name": "Desc", "style": "label", "position": [0, 100]},
               {"name": "Agree", "style": "button", "position": [140, -100]},
               {"name": "Disagree", "style": "secondary-button", "position": [-140, -100]}]})");
    return canvas->Find("Panel")->GetComponent<DelayConfirm<Kit>>();
  }

  // Copies the text into the callback, which runs long after Note has returned. The captured this
  // means the fixture must outlive the callback.
  std::function<void()> Note(std::string text) {
    return [this, text] { pressed.push_back(text); };
  }

  std::vector<std::string> Heard() const { return canvas->Find("Ear")->GetComponent<Ear>()->Heard; }

  /// Runs `each` for the account kit, then for the real-name kit.
  static void ForBothKits(const auto& each) {
    // The kit appears in no argument, so it cannot be deduced; the call operator has to be named
    // to be given the kit explicitly.
    each.template operator()<AccountKit>();
    each.template operator()<RealNameKit>();
  }

  std::vector<std::string> pressed;
};

TEST_F(Widgets, TheAgreeButtonWorksOnceItsRealSecondsHaveRunOut) {
  ForBothKits([this]<class Kit> {
    SCOPED_TRACE(Kit::kPrefix);
    pressed.clear();
    const auto panel = ShowPanel<Kit>();
    // With the game clock stopped, a countdown that still runs can only be using real time.
    GameTime::Current().SetScale(0);
    panel->ShowDelayConfirm("Delete the account?", "", Note("agree"), Note("disagree"), 3, "OK", "No");
    std::vector<std::string> captions;
    // Reads the caption, clicks and waits a second, three times over, which gives OK(3), OK(2) and
    // OK(1). These early clicks must do nothing, as the empty pressed shows further down. After
    // the third second the caption is plain OK.
    for (int second = 0; second < 3; ++second) {
      captions.push_back(player.Read("Panel/Agree"));
      player.Click("Panel/Agree");
      engine.Advance(1s);
    }
    captions.push_back(player.Read("Panel/Agree"));
    EXPECT_THAT(captions, ElementsAre("OK(3)", "OK(2)", "OK(1)", "OK"));
    EXPECT_EQ(player.Read("Panel/Desc"), "Delete the account?");
    EXPECT_EQ(player.Read("Panel/Disagree"), "No");
    EXPECT_THAT(pressed, IsEmpty());

    player.Click("Panel/Agree");
    EXPECT_FALSE(player.Sees("Panel"));
    EXPECT_THAT(pressed, ElementsAre("agree"));
    // The account kit keeps the template's own call; the real-name kit replaces every listener.
    if constexpr (std::is_same_v<Kit, AccountKit>) {
      EXPECT_THAT(Heard(), ElementsAre("template"));
    } else {
      EXPECT_THAT(Heard(), IsEmpty());
    }
    // The body runs again for the other kit in the same engine, so the clock is set going again.
    GameTime::Current().SetScale(1);
  });
}

TEST_F(Widgets, ACountdownCutShortLeavesNoSecondsForTheNextShow) {
  ForBothKits([this]<class Kit> {
    SCOPED_TRACE(Kit::kPrefix);
    pressed.clear();
    const auto panel = ShowPanel<Kit>();
    panel->ShowDelayConfirm("", "", Note("first agree"), Note("first disagree"), 5, "是", "不是");
    // Leaves 3 of the 5 seconds unused when the panel is closed.
    engine.Advance(2s);
    player.Click("Panel/Disagree");
    EXPECT_FALSE(player.Sees("Panel"));

    // Asks for 0 seconds, so any number after the caption would be left over from the first show.
    // The callbacks of the first show must be gone as well: the click below reports "second agree"
    // and nothing besides.
    panel->ShowDelayConfirm("", "", Note("second agree"), Note("second disagree"), 0, "是", "不是");
    EXPECT_EQ(player.Read("Panel/Agree"), "是");
    player.Click("Panel/Agree");
    EXPECT_THAT(pressed, ElementsAre("first disagree", "second agree"));
  });
}

TEST_F(Widgets, APanelWithoutADelayNeverCountsDown) {
  const auto panel = ShowPanel<RealNameKit>(false);
  // The 10 seconds given here do not count, because the template sets NeedDealyTime to false; the
  // button works at once.
  panel->ShowDelayConfirm("", "", Note("agree"), {}, 10, "是", "不是");
  EXPECT_EQ(player.Read("Panel/Agree"), "是");
  player.Click("Panel/Agree");
  EXPECT_THAT(pressed, ElementsAre("agree"));
}

TEST_F(Widgets, ALongPressReportsItsStartAndItsEndOnRealTime) {
  ForBothKits([this]<class Kit> {
    SCOPED_TRACE(Kit::kPrefix);
    // The field that holds the threshold has a different name in each kit, hence kLongTouchField.
    // It is set to 1 second, which 800 ms falls short of and 1100 ms passes.
    Show(R"({"name": "Pad", "Rectangle": {"size": [200, 200]}, "Image": {},
             ")" +
         std::string(Kit::kPrefix) + "LongTouch\": {\"" + std::string(Kit::kLongTouchField) + R"(": 1}})");
    const auto touch = canvas->Find("Pad")->GetComponent<LongTouch<Kit>>();
    std::vector<bool> reports;
    touch->onLongTouch = [&](bool held) { reports.push_back(held); };
    GameTime::Current().SetScale(0);

    player.Hold("Pad");
    engine.Advance(800ms);
    player.Release();
    // A press released too early reports nothing, not even its end.
    EXPECT_THAT(reports, IsEmpty());

    player.Hold("Pad");
    engine.Advance(1100ms);
    // The start is reported while the finger is still down. Holding on for another second adds no
    // further report; the release then adds the false.
    EXPECT_THAT(reports, ElementsAre(true));
    engine.Advance(1s);
    player.Release();
    EXPECT_THAT(reports, ElementsAre(true, false));
    // The flag outlasts the release, so code that runs afterwards can still tell a long press from
    // a tap. The next press clears it.
    EXPECT_TRUE(touch->LongTouched());

    // Another press starts afresh.
    player.Hold("Pad");
    EXPECT_FALSE(touch->LongTouched());
    player.Release();
    EXPECT_THAT(reports, ElementsAre(true, false));
    GameTime::Current().SetScale(1);
  });
}

TEST_F(Widgets, ALongTouchAddedByCodeHasItsKitsThreshold) {
  const auto node = SceneObject::Create();
  // The defaults that hold when no template sets the field: 0 for the account kit and 1.5 seconds
  // for the real-name kit.
  EXPECT_EQ(node->AddComponent<LongTouch<AccountKit>>()->Threshold(), 0);
  EXPECT_EQ(node->AddComponent<LongTouch<RealNameKit>>()->Threshold(), 1.5f);
}

TEST_F(Widgets, TheAnimatorShowsEachSpriteForItsIntervalOfGameTime) {
  Show(R"({"name": "Frames", "style": "icon", "Image": {},
           "HostCommon.UI.SimpleAnimator": {"sprites": ["Icons/check", "Icons/close", "Icons/eye"], "image": ".",
                                            "isRepeat": false, "interval": 0.1}})");
  const auto image = Get<ui::Image>("Frames");
  const auto sprite = [](std::string_view path) { return assets::RequireResource<ui::Sprite>(path); };
  std::vector<std::shared_ptr<const ui::Sprite>> shown;
  // Samples the image at 0, 100, 200, 300 and 400 ms. With an interval of 0.1 seconds the three
  // sprites take the first three samples, and without repeat the last one stays.
  for (int step = 0; step < 5; ++step) {
    shown.push_back(image->GetSprite());
    engine.Advance(100ms);
  }
  EXPECT_THAT(shown, ElementsAre(sprite("Icons/check"), sprite("Icons/close"), sprite("Icons/eye"), sprite("Icons/eye"),
                                 sprite("Icons/eye")));

  // Started again, it repeats until it is disabled, and then stops at the end of the list.
  const auto animator = canvas->Find("Frames")->GetComponent<SimpleAnimator>();
  animator->SetRepeat(true);
  animator->RunAnim();
  // Three intervals are one full round of three sprites, so the first is showing again.
  engine.Advance(300ms);
  EXPECT_EQ(image->GetSprite(), sprite("Icons/check"));
  animator->SetEnabled(false);
  // Disabling does not freeze the picture where it is: the round in progress runs on to its last
  // sprite and ends there.
  engine.Advance(1s);
  EXPECT_EQ(image->GetSprite(), sprite("Icons/eye"));

  // Enabled, it starts again; a list that empties while it repeats ends the animation rather than the frame.
  animator->SetEnabled(true);
  // Enabling has put the first sprite up, and then the list loses its entries. With nothing to
  // show next, the image has to keep Icons/check, and no index may be taken from the empty list.
  animator->Sprites().clear();
  engine.Advance(300ms);
  EXPECT_EQ(image->GetSprite(), sprite("Icons/check"));
}

TEST_F(Widgets, ThePasswordToggleComesBackMaskedWheneverItIsHidden) {
  // The toggle finds the hint and the two fields by paths relative to its own object, which is why
  // they begin with two dots.
  Show(R"({"name": "Form", "style": "column", "children": [
            {"name": "Password", "style": "password-field", "InputField": {"text": "s3cret!"}},
            {"name": "Again", "style": "password-field", "InputField": {"text": "s3cret!"}},
            {"name": "Hint", "style": "caption", "active": false, "Text": {"text": "Letters and digits"}},
            {"name": "Eye", "style": "icon-button", "Image": {"sprite": "Icons/eye_closed"},
             "Orvalis.Services.Accounts.Utils.UI.UITrick": {
               "UnClickSprite": "Icons/eye_closed", "ClickSprite": "Icons/eye", "ShowOrHideGa": "../Hint",
               "ClearOrCipherInputField": ["../Password", "../Again"]}}]})");
  const auto password = Get<ui::InputField>("Form/Password");
  // Records each change of text, so that the redraw of the field after the click can be seen.
  password->Changed += [this](const std::string& text) { pressed.push_back(text); };

  player.Click("Form/Eye");
  EXPECT_EQ(player.Read("Form/Password"), "s3cret!");
  EXPECT_EQ(player.Read("Form/Again"), "s3cret!");
  EXPECT_TRUE(player.Sees("Form/Hint"));
  EXPECT_EQ(Get<ui::Image>("Form/Eye")->GetSprite(), assets::RequireResource<ui::Sprite>("Icons/eye"));
  // The field is drawn anew by taking its text away and back.
  EXPECT_THAT(pressed, ElementsAre("", "s3cret!"));

  // Hides the form, not the eye itself, so the toggle has to react when a parent goes inactive. It
  // must then mask the fields, hide the hint and return to its own first state.
  canvas->Find("Form")->SetActive(false);
  canvas->Find("Form")->SetActive(true);
  engine.Frame();
  EXPECT_TRUE(password->IsMasked());
  EXPECT_FALSE(player.Sees("Form/Hint"));
  EXPECT_EQ(canvas->Find("Form/Eye")->GetComponent<UITrick>()->MyState(), UITrick::State::Unclick);

  // The first click shows the texts and the second masks them again, in both fields.
  player.Click("Form/Eye");
  player.Click("Form/Eye");
  EXPECT_TRUE(password->IsMasked() && Get<ui::InputField>("Form/Again")->IsMasked());
  password->Changed.Clear();  // The toggle masks the fields once more as the scene ends.
}

TEST_F(Widgets, AFieldIsFilledCutToWholeCharacters) {
  Show(R"({"name": "Name", "style": "field"})");
  const auto field = Get<ui::InputField>("Name");
  // The emoji counts as two units of length. With a limit of 3 only half of it would fit after
  // "ab", so it is left out whole; with a limit of 4 it just fits. A text shorter than its limit
  // stays as it is.
  for (const auto& [data, length, expected] :
       {std::tuple("Orvalis", 3, "Orv"), {"ab😀cd", 3, "ab"}, {"ab😀cd", 4, "ab😀"}, {"短", 8, "短"}}) {
    Services::Accounts::Utils::UI::UiUtil::LimitInputFieldLength(*field, data, static_cast<std::uint8_t>(length));
    EXPECT_EQ(field->GetText(), expected);
  }
  HostCommon::UI::UiUtil::SetInputFieldPassword(*field);
  EXPECT_TRUE(field->IsMasked());
  HostCommon::UI::UiUtil::SetInputFieldStandard(*field);
  EXPECT_FALSE(field->IsMasked());
}

}  // namespace
}  // namespace Orvalis::view_kit
