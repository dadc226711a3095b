#pragma once

namespace Orvalis {

/// Makes the service core's components known to templates, each under its class name.
void RegisterServiceCore();

}  // namespace Orvalis
