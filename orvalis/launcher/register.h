#pragma once

#include "orvalis/base/api.h"

namespace Orvalis {

/// Everything that a game with the launcher needs registered, from the ground up: the platform, the common room, the
/// HTTP-DNS bridge, the native bridge and its views, the service core, the accounts and the framework, then the
/// launcher's own component, "LoadDll". The real-name module registers itself when it starts.
ORVALIS_API void RegisterLauncher();

}  // namespace Orvalis
