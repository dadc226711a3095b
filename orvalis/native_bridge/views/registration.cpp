#include "orvalis/native_bridge/views/registration.h"

#include "orvalis/native_bridge/views/screen_adapt.h"
#include "orvalis/native_bridge/views/screen_adapt_component.h"
#include "orvalis/view_kit/components.h"

namespace CoreKit {

void RegisterViews() {
  Orvalis::view_kit::RegisterComponents();
  Orvalis::ScreenAdapt::Kit::Register("Orvalis.ScreenAdapt.");
  Orvalis::ComponentRegistry::Current().Register<ScreenAdaptComponent>("CoreKit.ScreenAdaptComponent");
}

}  // namespace CoreKit
