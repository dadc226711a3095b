#pragma once

#include "orvalis/base/api.h"

namespace Orvalis {

/// Lets templates name this room's component, "Loom".
ORVALIS_API void RegisterCommon();

}  // namespace Orvalis
