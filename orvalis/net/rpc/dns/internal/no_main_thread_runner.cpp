#include "orvalis/net/rpc/dns/internal/no_main_thread_runner.h"

namespace AliPDNS {

void NoMainThreadRunner::Init() {
  const std::scoped_lock lock(mutex_);
  if (started_) return;
  // The runtime joins its threads before it frees this object.
  Orvalis::Runtime::Current().StartThread([this](const std::stop_token& ending) { Serve(ending); });
  started_ = true;
}

void NoMainThreadRunner::Stop() {
  std::unique_lock lock(mutex_);
  stopped_ = true;
  changed_.notify_all();
  if (worker_ != std::this_thread::get_id()) changed_.wait(lock, [&] { return worker_ == std::thread::id(); });
}

void NoMainThreadRunner::Enqueue(Orvalis::Job job) {
  const std::scoped_lock lock(mutex_);
  queue_.push_back(std::move(job));
  changed_.notify_all();
}

void NoMainThreadRunner::Serve(const std::stop_token& ending) {
  std::unique_lock lock(mutex_);
  worker_ = std::this_thread::get_id();
  while (true) {
    changed_.wait(lock, ending, [&] { return stopped_ || !queue_.empty(); });
    if (stopped_ || ending.stop_requested()) break;
    Orvalis::Job job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    std::exchange(job, {})();
    lock.lock();
  }
  worker_ = {};
  changed_.notify_all();
}

}  // namespace AliPDNS
