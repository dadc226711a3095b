#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace HostCommon::Utils {

/// Actions that any thread queues and the main thread runs, one batch per frame.
class FrameQueue {
 public:
  using Action = std::function<void()>;

  void Add(Action action);
  void AddDelayed(Action action, float dueTime);

  /// Runs the plain actions and then the delayed ones that are due, each kind in the order of queueing. What they queue
  /// waits for the next call. One that throws is logged, and the rest run.
  void Drain(float now);

 private:
  struct DelayedQueueItem {
    float Time;
    FrameQueue::Action Action;
  };

  void TakeBatch(float now);

  std::mutex mutex_;
  std::vector<Action> pending_;
  std::vector<DelayedQueueItem> delayed_;
  std::vector<Action> batch_;  // Kept for its capacity.
};

}  // namespace HostCommon::Utils
