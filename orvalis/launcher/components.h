#pragma once

namespace Launch {

/// Lets templates name the launcher's components. The host calls it once per runtime.
void RegisterComponents();

}  // namespace Launch
