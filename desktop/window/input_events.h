#pragma once

#include <SDL.h>

namespace Orvalis::desktop {

/// Tells the UI of a mouse, key or text event, and ignores any other. Frees what the event owns.
void SendToUi(const SDL_Event& event);

}  // namespace Orvalis::desktop
