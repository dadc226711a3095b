#pragma once

#include "orvalis/base/api.h"

namespace Orvalis::native {

class Host;

/// Lets the calling thread use the native layer. True if this call attached it, and the caller must then detach it.
/// False on the main thread, on one that is attached already, and when attaching fails.
[[nodiscard]] ORVALIS_API bool AttachThread();
ORVALIS_API void DetachThread();

/// Keeps the calling thread attached while it lives. Scopes may nest, and do nothing on the main thread. It must end on
/// the thread where it began, so never hold one across a `co_await`.
class [[nodiscard]] ORVALIS_API AttachScope {
 public:
  AttachScope();
  explicit AttachScope(Host* host);
  AttachScope(const AttachScope&) = delete;
  AttachScope& operator=(const AttachScope&) = delete;
  ~AttachScope();

 private:
  Host* attachedTo_;
};

}  // namespace Orvalis::native
