#pragma once

#include <optional>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/host/shapes.h"

// How a host tells the UI what the player does. Call these on the main thread, between frames. Handlers run inside the
// call, and what they throw is logged. Positions are in pixels from the screen's top left corner.
namespace Orvalis::ui {

/// The one pointer: a finger, or the mouse with its main button. Moves may be sent while it is up.
ORVALIS_API void SendPointerDown(Point position);
ORVALIS_API void SendPointerMove(Point position);
ORVALIS_API void SendPointerUp(Point position);

/// `notches` is positive towards the right and towards the end of a page.
ORVALIS_API void SendWheel(Point position, Point notches);

/// Finished text, typed, pasted or committed by an input method. It replaces the composition.
ORVALIS_API void SendText(std::string_view text);

/// What an input method is still composing. Empty ends the composition.
ORVALIS_API void SendComposition(std::string_view text);

/// `Back` is the device's back button, or Escape. `BackTab` is Tab with Shift.
enum class ORVALIS_API Key { Back, Enter, Tab, BackTab, Backspace, Delete, Left, Right, Up, Down, Home, End };

/// One press, or one repeat of a held key.
ORVALIS_API void SendKey(Key key);

/// Where the field that takes text is, if there is one: the host shows its keyboard or candidate list by that.
ORVALIS_API std::optional<Rect> TextInputArea();

}  // namespace Orvalis::ui
