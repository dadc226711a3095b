#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <stop_token>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/async/context.h"
#include "orvalis/base/async/task_state.h"
#include "orvalis/base/error.h"

namespace Orvalis {

template <class T>
class CompletionSource;

namespace detail {
template <class T>
struct Promise;

ORVALIS_API void ReportFailureOf(std::shared_ptr<TaskCore> task);
}  // namespace detail

/// The outcome of work that has been started: a value or a failure. It is also the return type of coroutines.
///
/// A coroutine starts at once and runs on whether or not its task is kept. Copies share the outcome, and any number may
/// await it; a value that cannot be copied goes to one of them. `co_await task` comes back on the awaiter's context, so
/// the main thread stays the main thread.
///
/// A task that can no longer finish, because its sources are gone or the runtime ends, is abandoned: the coroutines
/// that await it are destroyed without being resumed. Coroutines therefore take their arguments by value and clean up
/// in destructors.
template <class T = void>
class [[nodiscard]] ORVALIS_API Task {
 public:
  using ValueType = T;
  using promise_type = detail::Promise<T>;

  Task(const Task& other) : state_(other.Share()) {}
  Task(Task&&) noexcept = default;
  Task& operator=(Task other) noexcept {
    state_ = std::move(other.state_);
    return *this;
  }

  /// A task that is done from the start.
  template <class... Value>
  static Task Completed(Value&&... value) {
    auto state = std::make_shared<State>();
    state->Value.emplace(std::forward<Value>(value)...);
    state->Publish();
    return Task(std::move(state));
  }
  static Task Failed(std::exception_ptr error) {
    auto state = std::make_shared<State>();
    state->Failure = std::move(error);
    state->Publish();
    return Task(std::move(state));
  }

  bool IsDone() const { return state_->IsDone(); }

  /// What the task failed with; null while it runs and after a success.
  std::exception_ptr Failure() const { return IsDone() ? state_->Failure : nullptr; }

  /// Blocks until the task is done. On the main thread this deadlocks if the task needs that thread. Throws the task's
  /// failure, or `CancelledError` when it is abandoned.
  T Wait() const& { return Task(*this).Wait(); }
  T Wait() && {
    state_->Block();
    return state_->Get();
  }

  /// Lets the task run unwatched. A failure goes to the runtime's error sink.
  void Forget() const { detail::ReportFailureOf(state_); }

  /// Runs `job` on `context` when the task is done, with either outcome: at once if both hold already.
  void Then(Context context, Job job) const { state_->Then(context, std::move(job)); }

  auto operator co_await() const& { return Awaiter{Share(), CurrentContext(), true}; }
  auto operator co_await() && { return Awaiter{std::move(state_), CurrentContext(), true}; }

  /// `co_await task.Anywhere()` never needs the main thread: it goes on at once if the task is done, else on the pool.
  auto Anywhere() const& { return Task(*this).Anywhere(); }
  auto Anywhere() && { return Awaiter{std::move(state_), Context::Pool, true}; }

  /// `co_await task.ResumeOn(context)` goes on there, also when the task is done already or fails.
  auto ResumeOn(Context context) const& { return Task(*this).ResumeOn(context); }
  auto ResumeOn(Context context) && { return Awaiter{std::move(state_), context, false}; }

 private:
  friend promise_type;
  friend CompletionSource<T>;
  using State = detail::TaskState<T>;

  struct Awaiter {
    bool await_ready() const { return anyThreadWillDo && state->IsDone(); }
    bool await_suspend(std::coroutine_handle<> self) { return state->Suspend(context, self, anyThreadWillDo); }
    T await_resume() { return state->Get(); }

    std::shared_ptr<State> state;
    Context context;
    bool anyThreadWillDo;
  };

  explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

  std::shared_ptr<State> Share() const {
    state_->Shared = true;
    return state_;
  }

  std::shared_ptr<State> state_;
};

/// Finishes a task by hand, from any thread. Copies stand for the same task, the first outcome wins, and each setter
/// tells whether it was that one. Waiters of the calling thread's own context run inside the call, so hold no lock.
template <class T = void>
class ORVALIS_API CompletionSource {
 public:
  Task<T> GetTask() const { return producer_->task; }

  template <class... Value>
  bool SetResult(Value&&... value) const {
    return Finish([&](auto& state) { state.Value.emplace(std::forward<Value>(value)...); });
  }

  bool SetError(std::exception_ptr error) const {
    return Finish([&](auto& state) { state.Failure = std::move(error); });
  }

  bool SetCancelled() const { return SetError(std::make_exception_ptr(CancelledError())); }

 private:
  struct Producer {
    ~Producer() { task.state_->Abandon(); }
    Task<T> task{std::make_shared<detail::TaskState<T>>()};
  };

  bool Finish(const auto& write) const {
    auto& state = *producer_->task.state_;
    if (state.Claimed.exchange(true)) return false;
    write(state);
    state.Publish();
    return true;
  }

  std::shared_ptr<Producer> producer_ = std::make_shared<Producer>();
};

/// `co_await SwitchTo(context)` goes on there, at once if the coroutine is there already.
struct [[nodiscard]] ORVALIS_API SwitchTo {
  explicit SwitchTo(Context target) : context(target) {}

  bool await_ready() const { return IsRunningOn(context); }
  void await_suspend(std::coroutine_handle<> self) const { detail::PostResumption(context, self); }
  void await_resume() const {}

  Context context;
};

/// Throws `CancelledError` if `stop` has been requested.
inline void ThrowIfStopped(const std::stop_token& stop) {
  if (stop.stop_requested()) throw CancelledError();
}

namespace detail {

template <class T>
struct ORVALIS_API Returning {
  void return_value(T value) { state->Value.emplace(std::move(value)); }
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
};

template <>
struct ORVALIS_API Returning<void> {
  void return_void() {}
  std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();
};

template <class T>
struct ORVALIS_API Promise : Returning<T> {
  /// Frees the coroutine before its waiters go on, so that they find its arguments released.
  struct Finish : std::suspend_always {
    void await_suspend(std::coroutine_handle<Promise> self) noexcept {
      const auto finished = std::move(self.promise().state);
      self.destroy();
      finished->Publish();
    }
  };

  Promise() = default;
  ~Promise() {
    if (this->state) this->state->Abandon();
  }

  Task<T> get_return_object() { return Task<T>(this->state); }
  std::suspend_never initial_suspend() noexcept { return {}; }
  Finish final_suspend() noexcept { return {}; }
  void unhandled_exception() { this->state->Failure = std::current_exception(); }
};

}  // namespace detail
}  // namespace Orvalis
