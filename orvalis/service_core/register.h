#pragma once

namespace Orvalis::Services::Core {

/// Makes the service core's components known to templates, each under its class name. The host calls it once, before
/// `Engine::Start`.
void RegisterServiceCore();

}  // namespace Orvalis::Services::Core
