// A game-logic module as a game writes one, on the library's public headers only. The build makes it twice, packaged
// and patched, and each says which it is when it starts.
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/hot_update/module_entry.h"

ORVALIS_MODULE_ENTRY() { Orvalis::console::Info("The game logic starts: " GAME_VARIANT); }
