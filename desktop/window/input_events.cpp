#include "desktop/window/input_events.h"

#include "desktop/options/option_panel_view.h"
#include "desktop/owned.h"
#include "orvalis/platform/ui/host/input.h"

namespace Orvalis::desktop {
namespace {

using SdlText = Owned<char, SDL_free>;

constexpr std::pair<SDL_Keycode, ui::Key> kKeys[] = {
    {SDLK_ESCAPE, ui::Key::Back}, {SDLK_RETURN, ui::Key::Enter},        {SDLK_KP_ENTER, ui::Key::Enter},
    {SDLK_TAB, ui::Key::Tab},     {SDLK_BACKSPACE, ui::Key::Backspace}, {SDLK_DELETE, ui::Key::Delete},
    {SDLK_LEFT, ui::Key::Left},   {SDLK_RIGHT, ui::Key::Right},         {SDLK_UP, ui::Key::Up},
    {SDLK_DOWN, ui::Key::Down},   {SDLK_HOME, ui::Key::Home},           {SDLK_END, ui::Key::End},
};

void SendKeyPress(const SDL_KeyboardEvent& event) {
  const SDL_Keysym& pressed = event.keysym;
  if (pressed.sym == SDLK_v && (pressed.mod & KMOD_CTRL)) return ui::SendText(SdlText(SDL_GetClipboardText()).get());
  if (pressed.sym == SDLK_TAB && (pressed.mod & KMOD_SHIFT)) return ui::SendKey(ui::Key::BackTab);
  // A held Escape would close one window after the other.
  if (pressed.sym == SDLK_ESCAPE && event.repeat) return;
  if (pressed.sym == SDLK_F1) {
    OptionPanelView::Open();
    return;
  }
  for (const auto& [code, key] : kKeys) {
    if (code == pressed.sym) return ui::SendKey(key);
  }
}

}  // namespace

void SendToUi(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      return ui::SendPointerMove({event.motion.x, event.motion.y});
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) ui::SendPointerDown({event.button.x, event.button.y});
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) ui::SendPointerUp({event.button.x, event.button.y});
      return;
    case SDL_MOUSEWHEEL:
      return ui::SendWheel({event.wheel.mouseX, event.wheel.mouseY}, {event.wheel.preciseX, -event.wheel.preciseY});
    case SDL_KEYDOWN:
      return SendKeyPress(event.key);
    case SDL_TEXTINPUT:
      return ui::SendText(event.text.text);
    case SDL_TEXTEDITING:
      return ui::SendComposition(event.edit.text);
    case SDL_TEXTEDITING_EXT:
      return ui::SendComposition(SdlText(event.editExt.text).get());
    default:  // The window's own events, and those the UI has no use for.
      return;
  }
}

}  // namespace Orvalis::desktop
