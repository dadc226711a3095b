#pragma once

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"

namespace Orvalis {

/// A list of calls that a component offers, such as a button's press, with up to two arguments. Main thread only.
/// What a call throws ends the invocation and reaches the invoker.
template <class... Args>
  requires(sizeof...(Args) <= 2)
class ORVALIS_API EngineEvent {
 public:
  using Call = Delegate<void(Args...)>;

  void AddListener(Call call) { calls_.Add(std::move(call)); }
  /// Takes out the last equal call.
  void RemoveListener(const Call& call) { calls_.Remove(call); }
  std::size_t ListenerCount() const { return calls_.Count(); }

  /// Calls the list as it is now, in the order of adding.
  void Invoke(detail::Passed<Args>... args) const { calls_.Raise(args...); }

 private:
  Event<void(Args...)> calls_;
};

}  // namespace Orvalis
