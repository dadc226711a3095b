#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "orvalis/base/async/job.h"

namespace Orvalis::detail {

/// Runs jobs in the order of their arrival, on threads that are started as they are needed.
class ThreadPool {
 public:
  /// Eight jobs may block at once and still leave threads for the continuations they wait for.
  static constexpr std::size_t kMaxThreads = 12;

  void Post(Job job);
  bool IsIdle() const;

  /// No job starts after `Close`. They are still accepted, and kept for `DropAll`, which tells whether there were any.
  void Close();
  void Join();
  bool DropAll();

 private:
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<Job> jobs_;
  std::vector<std::thread> threads_;
  std::size_t running_ = 0;
  bool closed_ = false;
};

}  // namespace Orvalis::detail
