#pragma once

namespace Orvalis {

/// Subscribes the start hook of the HTTP-DNS bridge, which tells it the main thread.
void RegisterNet();

}  // namespace Orvalis
