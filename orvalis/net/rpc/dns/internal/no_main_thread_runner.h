#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>

#include "orvalis/base/async/job.h"
#include "orvalis/base/async/singleton.h"
#include "orvalis/base/async/task.h"
#include "orvalis/platform/device/console.h"

namespace AliPDNS {

/// One thread for work that blocks, which it runs in the order of arrival. The runtime's end stops it. Safe from any
/// thread.
class NoMainThreadRunner final : public Orvalis::Singleton<NoMainThreadRunner> {
 public:
  /// Starts the thread, once. Until then work only queues.
  void Init();

  /// What `work` throws is logged and fails the task. Those who await it do not run on the worker.
  template <class F, class Result = std::invoke_result_t<F&>>
  Orvalis::Task<Result> RunAsync(F work) {
    const Orvalis::CompletionSource<Result> outcome;
    Enqueue([outcome, work = std::move(work)]() mutable {
      try {
        if constexpr (std::is_void_v<Result>) {
          work();
          outcome.SetResult();
        } else {
          outcome.SetResult(work());
        }
      } catch (...) {
        Orvalis::console::Exception(std::current_exception());
        outcome.SetError(std::current_exception());
      }
    });
    return outcome.GetTask();
  }

  /// Both wait for the work in hand, and are final: whatever is queued, now or later, never runs.
  void Stop();
  void Dispose() { Stop(); }

 private:
  void Enqueue(Orvalis::Job job);
  void Serve(const std::stop_token& ending);

  std::mutex mutex_;  // Guards what follows.
  std::condition_variable_any changed_;
  std::deque<Orvalis::Job> queue_;
  bool started_ = false;
  bool stopped_ = false;
  std::thread::id worker_;  // Set while the loop runs.
};

}  // namespace AliPDNS
