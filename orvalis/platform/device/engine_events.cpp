/*
 * Finds the engine's events in a slot of the current runtime.
 */
#include "orvalis/platform/device/engine_events.h"

#include "orvalis/base/async/runtime.h"

namespace Orvalis {

EngineEvents& EngineEvents::Current() { return Runtime::Current().Slot<EngineEvents>(); }

}  // namespace Orvalis
