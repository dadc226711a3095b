#pragma once

#include "orvalis/base/api.h"

namespace Orvalis {

/// Makes the framework's components known to templates and to `SceneObject::AddComponent(className)`, under their
/// names with the namespace, such as "brinnet.DragMe": the drag handler and the graphic that only takes rays, the
/// event forwarders, the seeded random source, the grass system and the pool's and tracker's components. A second call
/// changes nothing. `RegisterLauncher` calls it.
ORVALIS_API void RegisterFramework();

}  // namespace Orvalis
