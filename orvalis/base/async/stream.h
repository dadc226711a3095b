#pragma once

#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/context.h"
#include "orvalis/base/async/job.h"
#include "orvalis/base/async/pending.h"

namespace Orvalis::detail {

/// One subscription, apart from its value type: delivers signals one at a time, and none after its end.
class ORVALIS_API StreamCore : public Pending {
 public:
  ~StreamCore() override;

  bool IsOpen() const { return open_; }

  /// Runs `signal` now or, when another is being delivered, on that thread right after it. No lock is held meanwhile,
  /// so a handler may signal or dispose.
  void Deliver(Job signal);

  /// Runs `cleanUp` at the end; at once if that has come.
  void OnEnd(Job cleanUp);

  void End();
  void Abandon() override { Close(); }

 private:
  /// Gives the clean-ups that are now due.
  std::vector<Job> Close();

  /// Called once, when the stream has ended and no handler is running.
  virtual void ReleaseHandlers() = 0;

  const Context subscribedOn_ = CurrentContext();
  std::atomic<bool> open_ = true;
  std::mutex mutex_;
  bool delivering_ = false;
  std::deque<Job> signals_;
  std::vector<Job> cleanUps_;
};

template <class T>
struct ORVALIS_API Stream final : StreamCore {
  void ReleaseHandlers() override {
    OnNext = nullptr;
    OnError = nullptr;
    OnCompleted = nullptr;
  }

  std::function<void(T)> OnNext;
  std::function<void(std::exception_ptr)> OnError;
  std::function<void()> OnCompleted;
};

}  // namespace Orvalis::detail
