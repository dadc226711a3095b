// The orchard's game logic, which the launcher loads from the patch or, without one, from the packaged content.
#include "basket.h"
#include "orchard.h"
#include "orvalis/platform/hot_update/module_entry.h"
#include "orvalis/platform/scene/component_registry.h"

ORVALIS_MODULE_ENTRY() {
  Orvalis::ComponentRegistry& registry = Orvalis::ComponentRegistry::Current();
  registry.Register<orchard::Orchard>("Orchard");
  registry.Register<orchard::Basket>("Basket");
}
