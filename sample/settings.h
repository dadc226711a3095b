#pragma once

#include "orvalis/platform/build_settings.h"

namespace Orvalis::sample {

/// The game-logic module's file name in the patch and the packaged content, without ".dll.bytes".
inline constexpr const char* kGameModuleName = "MoonlitHills";

/// The sample's deployment. Its keys are made up anew for each build folder. The sandbox's connection adds the
/// endpoints and pins of the servers.
BuildSettings Settings();

}  // namespace Orvalis::sample
