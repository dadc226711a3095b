#pragma once

#include "orvalis/platform/build_settings.h"

namespace Orvalis::sample {

/// The game-logic module's file name in the patch and the packaged content, without ".dll.bytes".
inline constexpr const char* kGameModuleName = "MoonlitHills";

/// Where the real-name rule folders are served: by the game's backend.
inline constexpr const char* kRuleContentUrl = "https://api.orvalis.test";

/// The sample's deployment. Its keys are made up anew for each build folder.
BuildSettings Settings();

}  // namespace Orvalis::sample
