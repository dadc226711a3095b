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
  /// Eight background jobs may hold their threads and still leave some for everything else.
  static constexpr std::size_t kMaxThreads = 12;

  /// While it lives, the calling thread does not count towards that limit, since what it waits for may need the pool.
  /// It does nothing on other threads.
  class Waiting {
   public:
    Waiting();
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
    ~Waiting();
  };

  void Post(Job job);
  bool IsIdle() const;

  /// No job starts after `Close`. They are still accepted, and kept for `DropAll`, which tells whether there were any.
  void Close();
  void Join();
  bool DropAll();

 private:
  void GrowIfShort();
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<Job> jobs_;
  std::vector<std::thread> threads_;
  std::size_t running_ = 0;
  std::size_t waiting_ = 0;  // Of the running jobs.
  bool closed_ = false;
};

}  // namespace Orvalis::detail
