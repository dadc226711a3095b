#pragma once

#include <type_traits>
#include <vector>

#include "orvalis/base/async/task.h"
#include "orvalis/base/async/timer.h"

namespace Orvalis {

/// Calls `function` on a pool thread, never inside this call.
template <class F>
Task<std::invoke_result_t<F&>> RunOnPool(F function) {
  struct Queue : SwitchTo {
    using SwitchTo::SwitchTo;
    bool await_ready() const { return false; }
  };
  co_await Queue(Context::Pool);
  co_return function();
}

/// Completes when every task is done, with their values in order or the failure of the first in the list that failed.
template <class T, class All = std::conditional_t<std::is_void_v<T>, void, std::vector<T>>>
Task<All> WhenAll(std::vector<Task<T>> tasks) {
  std::exception_ptr failure;
  std::vector<typename detail::TaskState<T>::Stored> values;
  for (Task<T>& task : tasks) {
    try {
      if constexpr (std::is_void_v<T>) {
        co_await std::move(task).Anywhere();
      } else {
        values.push_back(co_await std::move(task).Anywhere());
      }
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
  if constexpr (!std::is_void_v<T>) co_return values;
}

/// Races `task` against a delay: true if it is done first, with either outcome. When it loses, it runs on.
template <class T>
Task<bool> FinishesWithin(Task<T> task, TimeSpan limit) {
  if (task.IsDone()) co_return true;
  const CompletionSource<bool> winner;
  const Timer timer(limit, Context::Pool, [winner] { winner.SetResult(false); });
  task.Then(Context::Pool, [winner] { winner.SetResult(true); });
  co_return co_await winner.GetTask().Anywhere();
}

}  // namespace Orvalis
