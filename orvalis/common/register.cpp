/*
 * Ties the name "Loom" to its component class in whichever registry is current.
 */
#include "orvalis/common/register.h"

#include "orvalis/common/dispatch/loom.h"
#include "orvalis/platform/scene/component_registry.h"

namespace Orvalis {

void RegisterCommon() { ComponentRegistry::Current().Register<HostCommon::Utils::Loom>("Loom"); }

}  // namespace Orvalis
