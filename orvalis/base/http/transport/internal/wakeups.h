#pragma once

#include <vector>

#include "orvalis/base/async/task.h"

namespace Orvalis::http::transport {

/// Readers whose wait is over.
using Wakeups = std::vector<CompletionSource<>>;

/// Lets them go on, on the pool, and leaves `readers` empty with its memory kept for the next ones. Waking a thread for
/// each would cost more than most of them have to do, so they share threads, and yet none waits for a slow one.
void WakeOnPool(Wakeups& readers);

}  // namespace Orvalis::http::transport
