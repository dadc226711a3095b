#pragma once

#include "orvalis/base/api.h"

namespace Orvalis {

/// Makes the service core's components known to templates, each under its class name.
ORVALIS_API void RegisterServiceCore();

}  // namespace Orvalis
