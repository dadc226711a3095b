#pragma once

#include "orvalis/base/api.h"

namespace Orvalis {

/// Makes the bridge's agents, configuration types and views known by name, with the view kit's, and subscribes the
/// start hooks of the agent hub and of the screen adaptation. A game adds agents of its own to the `ComponentRegistry`
/// as "CoreKit.Agent.<class>".
ORVALIS_API void RegisterNativeBridge();

}  // namespace Orvalis
