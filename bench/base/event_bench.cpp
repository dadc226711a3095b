/*
 * Measures what raising an event costs over calling the same eight handlers from a plain vector of
 * std::function, and counts the allocations of 1,000 raises.
 */
#include <functional>
#include <vector>

#include "bench/support/figures.h"
#include "orvalis/base/async/event.h"

namespace Orvalis::bench {
namespace {

ORVALIS_BENCH(RaiseEvent) {
  std::int64_t sums[8] = {};
  Event<void(int)> event;
  std::vector<std::function<void(int)>> functions;
  for (std::int64_t& sum : sums) {
    // Each handler holds a reference to its own element, so `sums` is declared before `event` and
    // `functions` and outlives both.
    const auto handler = [&sum](int value) { sum += value; };
    event += handler;
    functions.emplace_back(handler);
  }

  const Loop raise = [&](std::int64_t count) {
    while (count--) event.Raise(1);
  };
  const Loop walk = [&](std::int64_t count) {
    while (count--) {
      for (const auto& function : functions) function(1);
    }
  };
  Report("Raising an Event with 8 handlers, over a loop on std::function", Ratio(raise, walk), 2, "x");
  Report("Allocations in raising an Event", Allocations([&] { raise(1000); }), 0);
  DoNotOptimize(sums);
}

}  // namespace
}  // namespace Orvalis::bench
