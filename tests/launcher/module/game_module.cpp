// A game-logic module as a game writes one, on the library's public headers only. The build makes it packaged and
// patched, each of which says which it is when it starts, and once more with an entry point that fails.
#include <stdexcept>

#include "orvalis/platform/device/console.h"
#include "orvalis/platform/hot_update/module_entry.h"

ORVALIS_MODULE_ENTRY() {
#ifdef GAME_FAILS
  throw std::runtime_error("The game logic cannot start.");
#else
  Orvalis::console::Info("The game logic starts: " GAME_VARIANT);
#endif
}
