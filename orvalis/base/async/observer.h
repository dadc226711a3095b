#pragma once

#include <memory>

#include "orvalis/base/api.h"
#include "orvalis/base/async/stream.h"
#include "orvalis/base/scope_exit.h"

namespace Orvalis {

template <class T>
class Observable;

/// A subscriber's way to stop listening. Dropping it does not: most streams end by themselves.
class ORVALIS_API Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<detail::StreamCore> stream) : stream_(std::move(stream)) {}

  void Dispose() const {
    if (const auto stream = stream_.lock()) stream->End();
  }

 private:
  std::weak_ptr<detail::StreamCore> stream_;
};

/// The producer's end of one subscription. Copies stand for the same one and may be used from any thread. Whatever
/// comes after a failure, the completion or the disposal is ignored.
template <class T>
class ORVALIS_API Observer {
 public:
  void Next(T value) const {
    stream_->Deliver([&stream = *stream_, value = std::move(value)]() mutable { stream.OnNext(std::move(value)); });
  }

  void Fail(std::exception_ptr error) const {
    Finish([error = std::move(error)](auto& stream) { stream.OnError(error); });
  }

  void Complete() const {
    Finish([](auto& stream) { stream.OnCompleted(); });
  }

  /// The last value, then the completion.
  void Complete(T value) const {
    const Observer self = *this;  // The subscriber may destroy this one.
    self.Next(std::move(value));
    self.Complete();
  }

  bool IsOpen() const { return stream_->IsOpen(); }

  /// Runs `cleanUp` once the subscription has ended in any of the three ways, but not at the end of the runtime. If
  /// every copy of this observer is dropped before that, it is queued for the subscriber's context.
  void OnEnd(Job cleanUp) const { stream_->OnEnd(std::move(cleanUp)); }

 private:
  friend Observable<T>;

  Observer() = default;

  void Finish(auto signal) const {
    stream_->Deliver([&stream = *stream_, signal = std::move(signal)] {
      const ScopeExit end([&] { stream.End(); });
      signal(stream);
    });
  }

  std::shared_ptr<detail::Stream<T>> stream_ = std::make_shared<detail::Stream<T>>();
};

}  // namespace Orvalis
