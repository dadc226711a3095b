#pragma once

namespace Orvalis::view_kit {

/// Makes the kit's widgets and windows known to templates. Those of the two modules' kits bear their kit's prefix, such
/// as "HostCommon.UI.DelayConfirm". Every module that has views calls it.
void RegisterComponents();

}  // namespace Orvalis::view_kit
