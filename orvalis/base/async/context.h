#pragma once

namespace Orvalis {

/// Where work runs: on any thread of the runtime's pool, or on the main thread when the host drains its queue.
enum class Context { Pool, Main };

/// Where a `co_await` on this thread comes back to: `Main` on the main thread and `Pool` on every other.
Context CurrentContext();

/// Changes that for the calling thread. A pool thread forgets it when its present job ends.
void SetCurrentContext(Context context);

/// Whether the calling thread really is the main thread, or one of the pool.
bool IsRunningOn(Context context);

/// The system's positive number for the calling thread, as logs show it.
int CurrentThreadId();

}  // namespace Orvalis
