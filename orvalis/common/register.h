#pragma once

namespace Orvalis {

/// Lets templates name this room's component, "Loom".
void RegisterCommon();

}  // namespace Orvalis
