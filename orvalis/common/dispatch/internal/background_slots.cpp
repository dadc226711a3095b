#include "orvalis/common/dispatch/internal/background_slots.h"

#include "orvalis/base/async/runtime.h"

namespace HostCommon::Utils {
namespace {

using Orvalis::Context;
using Orvalis::Runtime;

void RunSilently(std::function<void()> action) {
  try {
    action();
  } catch (...) {  // NOLINT(bugprone-empty-catch): nobody waits for a background action
  }
}

}  // namespace

void BackgroundSlots::Run(std::function<void()> action) {
  Runtime& runtime = Runtime::Current();
  // A waiting pool thread lends itself to the slots' holders, or a pool full of waiters would never free a slot.
  const bool canHelp = IsRunningOn(Context::Pool);
  const auto canGoOn = [&] { return numThreads_ < kMaxThreads || (canHelp && !admitted_.empty()); };

  std::unique_lock lock(mutex_);
  while (numThreads_ == kMaxThreads) {
    if (!changed_.wait(lock, runtime.Ending(), canGoOn)) return;
    if (numThreads_ == kMaxThreads) RunOldestAdmitted(lock);
  }
  ++numThreads_;
  admitted_.push_back(std::move(action));
  lock.unlock();
  changed_.notify_all();

  runtime.Post(Context::Pool, [this] {
    std::unique_lock lock(mutex_);
    if (!admitted_.empty()) RunOldestAdmitted(lock);
  });
}

void BackgroundSlots::RunOldestAdmitted(std::unique_lock<std::mutex>& lock) {
  std::function<void()> action = std::move(admitted_.front());
  admitted_.pop_front();
  lock.unlock();
  RunSilently(std::move(action));
  lock.lock();
  --numThreads_;
  changed_.notify_all();
}

}  // namespace HostCommon::Utils
