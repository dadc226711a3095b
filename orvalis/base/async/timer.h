#pragma once

#include <functional>
#include <memory>
#include <stop_token>

#include "orvalis/base/api.h"
#include "orvalis/base/async/context.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/time/time_span.h"

namespace Orvalis {

/// Runs an action after a delay on the runtime's clock, and then once per period if one is given.
///
/// Ending or replacing the timer cancels it; only an action that has begun on another thread still runs to its end.
class [[nodiscard]] ORVALIS_API Timer {
 public:
  Timer() = default;
  Timer(TimeSpan delay, Context context, std::function<void()> action, TimeSpan period = {});
  Timer(Timer&&) noexcept = default;
  Timer& operator=(Timer&& other) noexcept;
  ~Timer() { Cancel(); }

  void Cancel();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

/// Completes after `delay` on the runtime's clock, or fails with `CancelledError` when `stop` comes first.
ORVALIS_API Task<> Delay(TimeSpan delay, std::stop_token stop = {});

}  // namespace Orvalis
