#pragma once

namespace Orvalis::Common {

/// Lets templates name this library's component, "Loom". The host calls it once per runtime.
void RegisterComponents();

}  // namespace Orvalis::Common
