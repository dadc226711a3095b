// A game's build settings.
#pragma once

#include <string_view>

#include "orvalis/platform/build_settings.h"

namespace Orvalis::examples {

/// What the game installs with BuildSettings::Install, first thing in its start.
BuildSettings GameSettings(std::string_view patchPublicKeyHex);

}  // namespace Orvalis::examples
