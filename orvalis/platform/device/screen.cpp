/*
 * Passes screen reads and orientation requests to the device host, and keeps no state itself.
 */
#include "orvalis/platform/device/screen.h"

#include "orvalis/platform/device/device_host.h"

namespace Orvalis::screen {

ScreenState State() { return device::Host().Screen(); }
void SetOrientation(ScreenOrientation orientation) { device::Host().RequestOrientation(orientation); }

}  // namespace Orvalis::screen
