#pragma once

#include "orvalis/base/api.h"

namespace Orvalis {

/// Subscribes the start hook of the HTTP-DNS bridge, which tells it the main thread.
ORVALIS_API void RegisterNet();

}  // namespace Orvalis
