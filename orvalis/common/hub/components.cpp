/*
 * Ties the name "Loom" to the `Loom` component type in the current component registry.
 */
#include "orvalis/common/hub/components.h"

#include "orvalis/common/dispatch/loom.h"
#include "orvalis/platform/scene/component_registry.h"

namespace Orvalis::Common {

void RegisterComponents() { ComponentRegistry::Current().Register<HostCommon::Utils::Loom>("Loom"); }

}  // namespace Orvalis::Common
