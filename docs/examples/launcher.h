// The launcher: the scene that starts a game, and its sign-in through the SDK facade.
#pragma once

#include <functional>

#include "orvalis/base/async/task.h"

namespace Orvalis::examples {

/// Builds the launcher's scene; for the engine's start.
void BuildLaunchScene();

/// Completes once the SDK has started; `enterLobby` runs once the player is signed in.
Task<> SignIn(std::function<void()> enterLobby);

}  // namespace Orvalis::examples
