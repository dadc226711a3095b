#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"

namespace Orvalis::Utils {

/// Ways to wait for a task that say where the waiting ends.
class ORVALIS_API AsyncUtil {
 public:
  using ErrorHandler = std::function<void(const std::exception_ptr&)>;

  /// A task whose awaiter goes on in one context, also when the task is done before it is awaited.
  template <class T>
  class [[nodiscard]] ReturningTask : public Task<T> {
   public:
    ReturningTask(Task<T> task, Orvalis::Context context) : Task<T>(std::move(task)), context_(context) {}

    auto operator co_await() const& { return this->ResumeOn(context_); }
    auto operator co_await() && { return std::move(*this).ResumeOn(context_); }

   private:
    Orvalis::Context context_;
  };

  /// The context that `RunAndReturnMainThread` returns to; `Main` at first.
  static void SetMainContent(Orvalis::Context context);

  /// Lets `task` run unwatched. Its failure goes to `onException`, on the caller's context or else on the pool; without
  /// a handler it goes to the runtime's error sink.
  template <class T>
  static void SafeFireAndForget(Task<T> task, bool continueOnCapturedContext = true, ErrorHandler onException = {}) {
    const auto context = continueOnCapturedContext ? CurrentContext() : Orvalis::Context::Pool;
    Watch(std::move(task), context, std::move(onException)).Forget();
  }

  /// Yields the value of `task` on the main thread. With `onException`, a failure goes there, on that thread, and `T()`
  /// is yielded. The calling thread adopts the main context, as by `SetCurrentContext`.
  template <class T>
  static ReturningTask<T> RunAndReturnMainThread(Task<T> task, ErrorHandler onException = {}) {
    const Orvalis::Context context = MainContext();
    SetCurrentContext(context);
    return {ValueOrDefault(std::move(task), context, std::move(onException)), context};
  }

 private:
  static Orvalis::Context MainContext();

  template <class T>
  static Task<> Watch(Task<T> task, Orvalis::Context context, ErrorHandler onException) {
    try {
      (void)co_await std::move(task).ResumeOn(context);
    } catch (...) {
      if (!onException) throw;
      onException(std::current_exception());
    }
  }

  template <class T>
  static Task<T> ValueOrDefault(Task<T> task, Orvalis::Context context, ErrorHandler onException) {
    try {
      co_return co_await std::move(task).ResumeOn(context);
    } catch (...) {
      if (!onException) throw;
      onException(std::current_exception());
    }
    co_return T();
  }
};

}  // namespace Orvalis::Utils
