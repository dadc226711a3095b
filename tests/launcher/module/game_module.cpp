// A game-logic module as a game writes one, on the library's public headers only. The build makes it packaged and
// patched, each of which says which it is when it starts, and once more with an entry point that fails.
#include <stdexcept>

#include "orvalis/launcher/sdk/orvalis_sdk.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/hot_update/module_entry.h"

ORVALIS_MODULE_ENTRY() {
#ifdef GAME_FAILS
  throw std::runtime_error("The game logic cannot start.");
#else
  Orvalis::console::Info("The game logic starts: " GAME_VARIANT);
  // The host's own SDK, if the module shares the library's single instances.
  if (Orvalis::OrvalisSDK::Instance().Service()) Orvalis::console::Info("The game logic finds the SDK started.");
#endif
}
