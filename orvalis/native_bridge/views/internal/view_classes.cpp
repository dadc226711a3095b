#include "orvalis/native_bridge/views/internal/view_classes.h"

#include "orvalis/native_bridge/views/internal/screen_adapt.h"
#include "orvalis/native_bridge/views/internal/screen_adapt_component.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/view_kit/register.h"

namespace CoreKit {

void RegisterViewClasses() {
  Orvalis::RegisterViewKit();
  Orvalis::ScreenAdapt::Kit::Register("Orvalis.ScreenAdapt.");
  Orvalis::ComponentRegistry::Current().Register<ScreenAdaptComponent>("CoreKit.ScreenAdaptComponent");
}

}  // namespace CoreKit
