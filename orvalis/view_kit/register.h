#pragma once

#include "orvalis/base/api.h"

namespace Orvalis {

/// Makes the view kit's widgets and windows known to templates. Those of the two modules' kits bear their kit's prefix,
/// such as "HostCommon.UI.DelayConfirm". The rooms with views call it from their own.
ORVALIS_API void RegisterViewKit();

}  // namespace Orvalis
