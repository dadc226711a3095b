/*
 * Queues jobs under one mutex and runs them on worker threads that live until Close. Post adds a
 * job and starts at most one thread; workers take jobs from the front and run them unlocked. Close
 * must come before Join, and DropAll then discards what never started.
 */
#include "orvalis/base/async/internal/thread_pool.h"

#include <algorithm>

#include "orvalis/base/async/internal/this_thread.h"

namespace Orvalis::detail {
namespace {

thread_local ThreadPool* ownPool = nullptr;

}  // namespace

ThreadPool::Waiting::Waiting() {
  if (!ownPool) return;
  const std::scoped_lock lock(ownPool->mutex_);
  ++ownPool->waiting_;
  ownPool->GrowIfShort();
}

ThreadPool::Waiting::~Waiting() {
  if (!ownPool) return;
  const std::scoped_lock lock(ownPool->mutex_);
  --ownPool->waiting_;
}

void ThreadPool::GrowIfShort() {
  // With 12 jobs running and one queued this is min(13, 12), so no thread is added. When one of
  // the 12 starts to wait it is min(13, 13), and a thirteenth thread can take the queued job.
  const std::size_t wanted = std::min(running_ + jobs_.size(), kMaxThreads + waiting_);
  if (!closed_ && threads_.size() < wanted) threads_.emplace_back([this] { Work(); });
}

void ThreadPool::Post(Job job) {
  {
    const std::scoped_lock lock(mutex_);
    jobs_.push_back(std::move(job));
    GrowIfShort();
  }
  arrived_.notify_one();
}

bool ThreadPool::IsIdle() const {
  const std::scoped_lock lock(mutex_);
  return jobs_.empty() && running_ == 0;
}

void ThreadPool::Close() {
  const std::scoped_lock lock(mutex_);
  closed_ = true;
  arrived_.notify_all();
}

void ThreadPool::Join() {
  for (std::thread& thread : threads_) thread.join();
}

bool ThreadPool::DropAll() {
  // Declared before the lock, so the jobs are destroyed after it is released and their destructors
  // may call `Post`.
  std::deque<Job> dropped;
  const std::scoped_lock lock(mutex_);
  dropped.swap(jobs_);
  return !dropped.empty();
}

void ThreadPool::Work() {
  ownPool = this;
  std::unique_lock lock(mutex_);
  while (true) {
    arrived_.wait(lock, [this] { return closed_ || !jobs_.empty(); });
    if (closed_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    ++running_;
    lock.unlock();
    // Set again for each job, since the one before may have changed the current context.
    SetThreadRole(Context::Pool);
    RunReporting(std::move(job));
    lock.lock();
    --running_;
  }
}

}  // namespace Orvalis::detail
