#include "orvalis/native_bridge/agents/main_thread_dispatcher.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/device/console.h"

namespace CoreKit {
namespace {

using namespace Orvalis;

// Two lists that swap, so that both keep their memory and no action runs under the lock.
struct Queues {
  std::mutex Mutex;  // Guards `CurrentQueue`, and changes to `NoUpdate`.
  std::atomic<bool> NoUpdate = true;
  std::vector<std::function<void()>> CurrentQueue;
  std::vector<std::function<void()>> ExecutionQueue;
};

}  // namespace

void OrvalisMainThreadDispatcher::ExecuteUpdate(std::function<void()> action) {
  if (!action) return;
  Queues& queues = Runtime::Current().Slot<Queues>();
  const std::scoped_lock lock(queues.Mutex);
  queues.CurrentQueue.push_back(std::move(action));
  queues.NoUpdate = false;
}

void OrvalisMainThreadDispatcher::OnUpdate() {
  Queues& queues = Runtime::Current().Slot<Queues>();
  if (queues.NoUpdate) return;
  {
    const std::scoped_lock lock(queues.Mutex);
    queues.CurrentQueue.swap(queues.ExecutionQueue);
    queues.NoUpdate = true;
  }
  for (const auto& action : queues.ExecutionQueue) {
    try {
      action();
    } catch (...) {
      console::Exception(std::current_exception());
    }
  }
  queues.ExecutionQueue.clear();
}

}  // namespace CoreKit
