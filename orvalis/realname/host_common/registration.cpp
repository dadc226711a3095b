#include "orvalis/realname/host_common/registration.h"

#include "orvalis/view_kit/components.h"
#include "orvalis/view_kit/realname_screen_adapt.h"

namespace HostCommon {

void RegisterHostCommon() {
  Orvalis::view_kit::RegisterComponents();
  Orvalis::RealName::ScreenAdapt::Register();
}

}  // namespace HostCommon
