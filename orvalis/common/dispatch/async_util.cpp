/*
 * Keeps the context that `RunAndReturnMainThread` reads at each call.
 */
#include "orvalis/common/dispatch/async_util.h"

#include "orvalis/base/async/runtime.h"

namespace Orvalis::Utils {
namespace {

// Atomic, since threads may set and read it at once.
struct StoredContext {
  std::atomic<Orvalis::Context> Value = Orvalis::Context::Main;
};

}  // namespace

void AsyncUtil::SetMainContent(Orvalis::Context context) { Runtime::Current().Slot<StoredContext>().Value = context; }

Orvalis::Context AsyncUtil::MainContext() { return Runtime::Current().Slot<StoredContext>().Value; }

}  // namespace Orvalis::Utils
