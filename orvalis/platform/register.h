#pragma once

#include "orvalis/base/api.h"

/// Each room whose classes templates name, or whose start hooks the engine runs, has one `Register…` function in a
/// header like this one. A host calls those of the rooms that its game uses, before `Engine::Start`, or only
/// `RegisterLauncher`, which calls all that a game with the launcher needs; docs/host.md lists the host's calls in
/// order. Calling one again in the same runtime changes nothing.
namespace Orvalis {

/// Makes the UI's, the renderer's and the simulation's component classes known to templates, each under its class name.
ORVALIS_API void RegisterPlatform();

}  // namespace Orvalis
