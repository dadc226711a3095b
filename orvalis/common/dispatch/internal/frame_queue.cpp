/*
 * Collects actions under a mutex and runs them outside it, so an action may queue more without
 * deadlock.
 */
#include "orvalis/common/dispatch/internal/frame_queue.h"

#include "orvalis/platform/device/console.h"

namespace HostCommon::Utils {

void FrameQueue::Add(Action action) {
  const std::scoped_lock lock(mutex_);
  pending_.push_back(std::move(action));
}

void FrameQueue::AddDelayed(Action action, float dueTime) {
  const std::scoped_lock lock(mutex_);
  delayed_.push_back({dueTime, std::move(action)});
}

void FrameQueue::Drain(float now) {
  TakeBatch(now);
  for (const Action& action : batch_) {
    try {
      action();
    } catch (...) {
      Orvalis::console::Exception(std::current_exception());
    }
  }
  // Must be empty before the next `TakeBatch`, whose swap would otherwise put finished actions
  // back into `pending_`.
  batch_.clear();
}

void FrameQueue::TakeBatch(float now) {
  const auto isDue = [now](const DelayedQueueItem& item) { return item.Time <= now; };
  const std::scoped_lock lock(mutex_);
  batch_.swap(pending_);
  for (DelayedQueueItem& item : delayed_) {
    if (isDue(item)) batch_.push_back(std::move(item.Action));
  }
  // Moving the action out left `Time` intact, so this removes just the items taken above. At 5.0,
  // one due at 5.0 goes and one due at 5.5 stays.
  std::erase_if(delayed_, isDue);
}

}  // namespace HostCommon::Utils
