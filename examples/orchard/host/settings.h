#pragma once

#include "orvalis/platform/build_settings.h"

namespace orchard {

/// The game logic's name in the content and the patch: "Orchard.dll.bytes".
inline constexpr const char* kGameModuleName = "Orchard";

/// What the build knows of the game's deployment: the keys of its packaged files and of its patches, and its module.
/// The backend's endpoints and pins come from where it runs.
Orvalis::BuildSettings GameSettings();

}  // namespace orchard
