#include "orvalis/base/async/stream.h"

#include <utility>

#include "orvalis/base/async/internal/this_thread.h"
#include "orvalis/base/async/runtime.h"

namespace Orvalis::detail {

// Clean-ups are left only when the producer let go without a last signal, after which nothing can end the stream.
StreamCore::~StreamCore() {
  if (Runtime* runtime = Runtime::TryCurrent()) {
    for (Job& cleanUp : cleanUps_) runtime->Post(subscribedOn_, std::move(cleanUp));
  }
}

void StreamCore::Deliver(Job signal) {
  const auto keepAlive = shared_from_this();
  std::deque<Job> unsent;
  std::unique_lock lock(mutex_);
  if (!open_) return;
  signals_.push_back(std::move(signal));
  if (std::exchange(delivering_, true)) return;

  while (open_ && !signals_.empty()) {
    Job next = std::move(signals_.front());
    signals_.pop_front();
    lock.unlock();
    RunReporting(std::move(next));
    lock.lock();
  }
  delivering_ = false;
  if (open_) return;
  unsent.swap(signals_);
  lock.unlock();
  ReleaseHandlers();
}

void StreamCore::OnEnd(Job cleanUp) {
  if (const std::scoped_lock lock(mutex_); open_) {
    Track();
    cleanUps_.push_back(std::move(cleanUp));
    return;
  }
  RunReporting(std::move(cleanUp));
}

void StreamCore::End() {
  for (Job& cleanUp : Close()) RunReporting(std::move(cleanUp));
}

std::vector<Job> StreamCore::Close() {
  std::unique_lock lock(mutex_);
  if (!open_.exchange(false)) return {};
  std::vector<Job> due = std::exchange(cleanUps_, {});
  const bool idle = !delivering_;
  lock.unlock();
  if (idle) ReleaseHandlers();
  return due;
}

}  // namespace Orvalis::detail
