#pragma once

#include "sandbox/backend/site.h"

namespace Orvalis::sandbox {

/// Tells anyone what the site's clock reads.
void ServeTime(Site& site);

}  // namespace Orvalis::sandbox
