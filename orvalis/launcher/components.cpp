#include "orvalis/launcher/components.h"

#include "orvalis/launcher/load_dll.h"
#include "orvalis/platform/scene/component_registry.h"

namespace Launch {

void RegisterComponents() { Orvalis::ComponentRegistry::Current().Register<LoadDll>("LoadDll"); }

}  // namespace Launch
