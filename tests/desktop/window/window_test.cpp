/*
 * Drives a desktop window by putting SDL events on the queue and stepping the window once for
 * each. A step handles the waiting events, runs the engine for a frame and tells whether it
 * painted, so the tests can check both the effect of an event and whether it cost a repaint. The
 * fixture builds a screen with a text field and a scrolling list, and paints it once before a test
 * begins. The tests then cover typing, repainting, turning the screen, focus and closing.
 */
#include "desktop/window/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/scene/template.h"
#include "orvalis/platform/ui/widgets/input_field.h"
#include "orvalis/platform/ui/widgets/scroll_view.h"
#include "tests/support/test_engine.h"

namespace Orvalis::desktop {
namespace {

constexpr std::string_view kScreen = R"({"style": "canvas", "children": [
  {"name": "Field", "style": "field"},
  {"name": "List", "style": ["scroll-view", "top"], "children": [{"name": "Viewport", "children": [
    {"name": "Content", "children": [{"name": "Page", "Rectangle": {"size": [100, 900]}}]}]}]}]})";

/// A window of SDL's own invisible kind, which gets its events through SDL's queue.
class DesktopWindow : public testing::Test {
 protected:
  DesktopWindow() {
    // Has to come before the window is made, since SDL reads the hint when it starts its video
    // part. The override priority wins over a driver chosen in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    window.emplace("Test", [this](int width, int height) { engine.Device().Resize(width, height); });
    const Theme theme = Theme::Parse(assets::LoadResource<assets::TextAsset>("theme")->Text(), "theme");
    root = Instantiate(LoadTemplate(kScreen, "Screen", theme));
    // Uses up the first paint, so a test starts from a screen on which nothing is left to draw.
    Step();
  }

  bool Step() { return window->Step(test::TestEngine::kFrame); }

  bool Send(SDL_Event event) {
    // Puts the event straight on the queue, past the filter and watchers that SDL_PushEvent would
    // call. The type range is not used when adding.
    SDL_PeepEvents(&event, 1, SDL_ADDEVENT, 0, 0);
    return Step();
  }
  bool Tell(Uint8 what) { return Send({.window = {.type = SDL_WINDOWEVENT, .event = what}}); }
  void Press(SDL_Keycode key, Uint16 modifiers = 0) {
    Send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = key, .mod = modifiers}}});
  }
  void Click(Uint8 button, int x, int y) {
    Send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = button, .x = x, .y = y}});
    Send({.button = {.type = SDL_MOUSEBUTTONUP, .button = button, .x = x, .y = y}});
  }

  // Holds only while the window of the fixture has the id 1 in SDL.
  static SDL_Window* Native() { return SDL_GetWindowFromID(1); }

  test::TestEngine engine;
  // Declared after the engine, and so destroyed before it, because the resize callback refers to
  // the engine.
  std::optional<Window> window;
  Handle<SceneObject> root;
};

TEST_F(DesktopWindow, TypesThroughAnInputMethodOnlyWhileAFieldListens) {
  const auto field = root->GetComponentInChildren<ui::InputField>();
  // A right click on the field does not make it listen; the left click at the same point does.
  Click(SDL_BUTTON_RIGHT, 640, 360);
  EXPECT_FALSE(SDL_IsTextInputActive());
  Click(SDL_BUTTON_LEFT, 640, 360);
  EXPECT_TRUE(SDL_IsTextInputActive());

  Send({.edit = {.type = SDL_TEXTEDITING, .text = "ni"}});
  EXPECT_EQ(field->Label()->GetText(), "ni");
  // The extended event hands its text over to the receiver, which frees it with SDL_free, so a
  // literal would not do here.
  Send({.editExt = {.type = SDL_TEXTEDITING_EXT, .text = SDL_strdup("ni hao")}});
  EXPECT_EQ(field->Label()->GetText(), "ni hao");
  // Text still being composed shows in the label but is not yet part of the field's value.
  EXPECT_EQ(field->GetText(), "");

  Send({.text = {.type = SDL_TEXTINPUT, .text = "你好"}});
  Press(SDLK_LEFT);
  Press(SDLK_BACKSPACE);
  SDL_SetClipboardText("很");
  Press(SDLK_v, KMOD_LCTRL);
  // The caret moves between the two characters, backspace removes "你", and "很" is pasted in its
  // place before "好".
  EXPECT_EQ(field->GetText(), "很好");

  Press(SDLK_ESCAPE);
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(DesktopWindow, PaintsOnlyWhatHasChangedAndCanBeSeen) {
  const SDL_Event wheelDown{.wheel = {.type = SDL_MOUSEWHEEL, .preciseY = -1, .mouseX = 640, .mouseY = 50}};
  EXPECT_FALSE(Step());
  EXPECT_FALSE(Tell(SDL_WINDOWEVENT_EXPOSED));
  EXPECT_TRUE(Send(wheelDown));
  // A position of 1 is the top of the list, so one notch down makes it smaller.
  EXPECT_LT(root->GetComponentInChildren<ui::ScrollView>()->VerticalPosition(), 1);

  Tell(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(engine->IsPaused());
  // The same wheel event that caused a paint above causes none while the window is minimised.
  // Restoring paints again.
  EXPECT_FALSE(Send(wheelDown));
  EXPECT_TRUE(Tell(SDL_WINDOWEVENT_RESTORED));
}

TEST_F(DesktopWindow, TurnsTheScreenAndTurnsWithIt) {
  SDL_SetWindowSize(Native(), 400, 800);
  // The new window size reaches the engine through the resize callback, which turns the
  // orientation to portrait.
  EXPECT_TRUE(Step());
  EXPECT_EQ(screen::Orientation(), ScreenOrientation::Portrait);

  screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  Step();
  // Asking for landscape works the other way round and swaps the sides of the window, so 800
  // becomes its width.
  EXPECT_EQ(SDL_GetWindowSurface(Native())->w, 800);
}

TEST_F(DesktopWindow, PassesOnFocusAndRunsUntilItIsClosed) {
  Tell(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_FALSE(engine->IsFocused());

  // Run blocks, so the quit event has to be queued from inside its loop. Without this call the
  // test would not return.
  engine->CallLater(TimeSpan(), [] {
    SDL_Event quit{.type = SDL_QUIT};
    SDL_PushEvent(&quit);
  });
  window->Run();
  EXPECT_TRUE(engine->IsQuitRequested());
}

}  // namespace
}  // namespace Orvalis::desktop
