#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "orvalis/base/api.h"
#include "orvalis/base/async/observer.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/async/timer.h"

namespace Orvalis {

/// A cold stream: a recipe that each subscription runs afresh, giving values and then a completion or a failure.
///
/// Signals arrive on the producer's thread, one at a time. What a producer or an operator's function throws fails the
/// stream. The functions given to it are called as constants, and by every subscription.
template <class T>
class [[nodiscard]] ORVALIS_API Observable {
 public:
  using ValueType = T;

  static Observable Create(std::function<void(Observer<T>)> produce) { return Observable(std::move(produce)); }

  static Observable Just(T value) {
    return Create([value = std::move(value)](Observer<T> out) { out.Complete(value); });
  }

  /// The outcome of the task that `start` begins at each subscription, delivered on the subscriber's context.
  static Observable FromTask(std::function<Task<T>()> start) {
    return Create([start = std::move(start)](Observer<T> out) { Relay(start(), std::move(out)).Forget(); });
  }

  /// What a handler throws, and a failure without `onError`, go to the runtime's error sink.
  Subscription Subscribe(std::function<void(T)> onNext = {}, std::function<void(std::exception_ptr)> onError = {},
                         std::function<void()> onCompleted = {}) const {
    const Observer<T> in;
    in.stream_->OnNext = onNext ? std::move(onNext) : [](T) {};
    in.stream_->OnError = onError ? std::move(onError) : std::rethrow_exception;
    in.stream_->OnCompleted = onCompleted ? std::move(onCompleted) : [] {};
    Produce(in);
    return Subscription(in.stream_);
  }

  /// Subscribes and yields the last value. A stream that completes without one fails with `InvalidOperationError`.
  Task<T> ToTask() const {
    const CompletionSource<T> result;
    const auto last = std::make_shared<std::optional<T>>();
    Subscribe([last](T value) { last->emplace(std::move(value)); },
              [result](std::exception_ptr error) { result.SetError(std::move(error)); },
              [result, last] {
                *last ? result.SetResult(std::move(**last))
                      : result.SetError(std::make_exception_ptr(InvalidOperationError("The stream gave no value.")));
              });
    return result.GetTask();
  }
  auto operator co_await() const { return ToTask().operator co_await(); }

  template <class F, class U = std::invoke_result_t<const F&, T>>
  Observable<U> Map(F convert) const {
    return Observable<U>::Create([*this, convert](Observer<U> out) {
      Feed(out, [out, convert](T value) { out.Next(convert(std::move(value))); });
    });
  }

  Observable Filter(std::function<bool(const T&)> keep) const {
    return Create([*this, keep](Observer<T> out) {
      Feed(out, [out, keep](T value) {
        if (keep(value)) out.Next(std::move(value));
      });
    });
  }

  /// Starts a stream for each value and merges them as they come. Completes when this and all of those have.
  template <class F, class U = typename std::invoke_result_t<const F&, T>::ValueType>
  Observable<U> FlatMap(F start) const {
    return Observable<U>::Create([*this, start](Observer<U> out) {
      const auto running = std::make_shared<std::atomic<int>>(1);
      const auto finishOne = [out, running] {
        if (--*running == 0) out.Complete();
      };
      const auto startOne = [=](T value) {
        ++*running;
        start(std::move(value)).Feed(out, NextTo(out), {}, finishOne);
      };
      Feed(out, startOne, {}, finishOne);
    });
  }

  /// After a failure of kind `E`, goes on with the stream that `recover(error)` returns. With `std::exception_ptr` for
  /// `E` that is every failure.
  template <class E = std::exception_ptr, class F>
  Observable Catch(F recover) const {
    return Create([*this, recover](Observer<T> out) {
      Feed(out, NextTo(out), [out, recover](const std::exception_ptr& error) {
        if constexpr (std::is_same_v<E, std::exception_ptr>) {
          recover(error).Feed(out);
        } else if (const E* match = ErrorAs<E>(error)) {
          recover(*match).Feed(out);
        } else {
          out.Fail(error);
        }
      });
    });
  }

  /// Fails with `TimeoutError`, on the subscriber's context, unless the stream ends within `limit` of the subscription.
  Observable Timeout(TimeSpan limit) const {
    return Create([*this, limit](Observer<T> out) {
      Timer timer(limit, CurrentContext(), [out] { out.Fail(std::make_exception_ptr(TimeoutError())); });
      out.OnEnd([cancelled = std::move(timer)] {});
      Feed(out);
    });
  }

 private:
  template <class>
  friend class Observable;

  explicit Observable(std::function<void(Observer<T>)> produce)
      : produce_(std::make_shared<decltype(produce)>(std::move(produce))) {}

  void Produce(const Observer<T>& in) const {
    const auto produce = produce_;  // The subscriber may destroy this stream.
    Guarded(in, std::ref(*produce))(in);
  }

  /// Subscribes on behalf of `out`, until that ends. Failure and completion pass through unless they are handled.
  template <class U>
  void Feed(const Observer<U>& out, std::function<void(T)> onNext, std::function<void(std::exception_ptr)> onError = {},
            std::function<void()> onCompleted = {}) const {
    if (!out.IsOpen()) return;
    if (!onError) onError = [out](std::exception_ptr error) { out.Fail(std::move(error)); };
    if (!onCompleted) onCompleted = [out] { out.Complete(); };
    const Observer<T> in;
    in.stream_->OnNext = Guarded(out, std::move(onNext));
    in.stream_->OnError = Guarded(out, std::move(onError));
    in.stream_->OnCompleted = std::move(onCompleted);
    out.OnEnd([upstream = Subscription(in.stream_)] { upstream.Dispose(); });
    Produce(in);
  }
  void Feed(const Observer<T>& out) const { Feed(out, NextTo(out)); }

  template <class U>
  static std::function<void(U)> NextTo(Observer<U> out) {
    return [out = std::move(out)](U value) { out.Next(std::move(value)); };
  }

  /// Makes what `step` throws the failure of `out`.
  template <class U>
  static auto Guarded(Observer<U> out, auto step) {
    return [out = std::move(out), step = std::move(step)](auto argument) {
      try {
        step(std::move(argument));
      } catch (...) {
        out.Fail(std::current_exception());
      }
    };
  }

  static Task<> Relay(Task<T> task, Observer<T> out) {
    try {
      out.Complete(co_await std::move(task));
    } catch (...) {
      out.Fail(std::current_exception());
    }
  }

  std::shared_ptr<const std::function<void(Observer<T>)>> produce_;
};

}  // namespace Orvalis
