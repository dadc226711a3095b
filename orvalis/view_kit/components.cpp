/*
 * Registers the Spin widget with the current component registry, under a name without a prefix.
 */
#include "orvalis/view_kit/components.h"

#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/view_kit/widgets/spin.h"

namespace Orvalis::view_kit {

void RegisterComponents() { ComponentRegistry::Current().Register<Spin>("Spin"); }

}  // namespace Orvalis::view_kit
