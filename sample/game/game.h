#pragma once

namespace Orvalis::sample {

/// Starts the engine and opens the first scene. Throws if that cannot be loaded.
void StartGame();

}  // namespace Orvalis::sample
