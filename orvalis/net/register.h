#pragma once

namespace Orvalis::Net {

/// Subscribes the start hook of the HTTP-DNS bridge. The host calls it once, before `Engine::Start`.
void RegisterNet();

}  // namespace Orvalis::Net
