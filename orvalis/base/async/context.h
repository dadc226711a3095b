#pragma once

#include <string_view>

#include "orvalis/base/api.h"

namespace Orvalis {

/// Where work runs: on any thread of the runtime's pool, or on the main thread when the host drains its queue.
enum class ORVALIS_API Context { Pool, Main };

/// Where a `co_await` on this thread comes back to: `Main` on the main thread and `Pool` on every other.
ORVALIS_API Context CurrentContext();

/// Changes that for the calling thread. A pool thread forgets it when its present job ends.
ORVALIS_API void SetCurrentContext(Context context);

/// Whether the calling thread really is the main thread, or one of the pool.
ORVALIS_API bool IsRunningOn(Context context);

/// Throws `InvalidOperationError`, naming `operation`, unless the calling thread is the main thread: for what touches
/// engine objects or state that only the main thread writes.
ORVALIS_API void RequireMainThread(std::string_view operation);

/// The system's positive number for the calling thread, as logs show it.
ORVALIS_API int CurrentThreadId();

}  // namespace Orvalis
