#pragma once

#include <memory>

#include "sample/game/services.h"

namespace Orvalis::sample {

/// Starts the engine, opens the first scene and then the services. Throws if the scene cannot be loaded.
std::shared_ptr<GameServices> StartGame();

}  // namespace Orvalis::sample
