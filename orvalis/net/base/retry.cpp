#include "orvalis/net/base/retry.h"

#include <exception>

#include "orvalis/base/async/timer.h"
#include "orvalis/net/log.h"

namespace Orvalis::Base::retry {

Task<bool> Repeat(std::function<Task<bool>()> attempt, Plan plan) {
  for (std::int32_t triesLeft = plan.Tries;; --triesLeft) {
    Net::LogInfo("{0} {1}", plan.Label, triesLeft);
    std::exception_ptr failure;
    try {
      if (co_await attempt()) co_return true;
    } catch (...) {
      failure = std::current_exception();
      if (plan.LogsFailures) Net::LogError("{0} fail {1}", plan.Label, failure);
    }
    if (triesLeft <= 1) {
      if (plan.OnGiveUp) plan.OnGiveUp(failure);
      co_return false;
    }
    co_await Delay(TimeSpan::FromMilliseconds(kPauseMs));
  }
}

}  // namespace Orvalis::Base::retry
