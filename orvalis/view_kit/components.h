#pragma once

namespace Orvalis::view_kit {

/// Makes the kit's widgets known to templates, each under its class name. Every module that has views calls it.
void RegisterComponents();

}  // namespace Orvalis::view_kit
