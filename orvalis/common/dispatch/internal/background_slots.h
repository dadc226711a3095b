#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace HostCommon::Utils {

/// Runs actions on the pool, no more than `kMaxThreads` at once. It must outlive the runtime's threads.
class BackgroundSlots {
 public:
  static constexpr int kMaxThreads = 8;

  /// Blocks until a slot is free, and drops the action if the runtime ends first. What it throws is swallowed.
  void Run(std::function<void()> action);

 private:
  void RunOldestAdmitted(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<std::function<void()>> admitted_;  // They have a slot, but no thread yet.
  int numThreads_ = 0;
};

}  // namespace HostCommon::Utils
