#pragma once

#include <optional>
#include <type_traits>

#include "orvalis/base/api.h"
#include "orvalis/base/async/delegate.h"
#include "orvalis/base/async/handler_list.h"

namespace Orvalis {

/// A list of handlers that are called in the order they were added. Safe from any thread, unless it is an
/// `Event<Signature, Threads::One>`, which one thread alone may use.
///
/// A raise walks the list as it was when the raise began and allocates nothing, so a handler may add, remove, raise
/// again or destroy the event. What a handler throws ends the raise and reaches the raiser.
template <class R, class... Args, Threads kThreads>
class ORVALIS_API Event<R(Args...), kThreads> {
 public:
  using Handler = Delegate<R(Args...)>;

  /// The same handler may be added twice, and is then called twice. An empty one is ignored.
  void Add(Handler handler) { handlers_.Add(std::move(handler.any_)); }

  /// Takes out the last equal handler, and tells whether there was one.
  bool Remove(const Handler& handler) { return handlers_.Remove(handler.any_); }

  void operator+=(Handler handler) { Add(std::move(handler)); }
  void operator-=(const Handler& handler) { Remove(handler); }
  void Clear() { handlers_.Clear(); }

  /// Handlers whose owner is gone do not count.
  std::size_t Count() const { return handlers_.Count(); }
  bool HasHandlers() const { return Count() > 0; }

  void Raise(detail::Passed<Args>... args) const
    requires std::is_void_v<R>
  {
    for (const auto& handler : Snapshot(handlers_)) Handler::Call(handler, args...);
  }

  /// Calls every handler and gives the last one's answer; none without handlers.
  auto Raise(detail::Passed<Args>... args) const
    requires(!std::is_void_v<R>)
  {
    std::optional<R> answer;
    for (const auto& handler : Snapshot(handlers_)) {
      if (!handler.Target->IsExpired()) answer.emplace(Handler::Call(handler, args...));
    }
    return answer;
  }

  /// Calls the handlers in order until one answers true, and tells whether one did.
  bool RaiseUntilTrue(detail::Passed<Args>... args) const
    requires std::is_same_v<R, bool>
  {
    for (const auto& handler : Snapshot(handlers_)) {
      if (!handler.Target->IsExpired() && Handler::Call(handler, args...)) return true;
    }
    return false;
  }

  /// A raise that goes on after a handler that throws; `onError` gets each failure.
  void RaiseEach(const auto& onError, detail::Passed<Args>... args) const {
    for (const auto& handler : Snapshot(handlers_)) {
      try {
        Handler::Call(handler, args...);
      } catch (...) {
        onError(std::current_exception());
      }
    }
  }

 private:
  using Snapshot = detail::HandlerList<kThreads>::Snapshot;

  detail::HandlerList<kThreads> handlers_;
};

}  // namespace Orvalis
