/*
 * Measures a broadcast to eight listeners over calling the same handlers from a plain vector of
 * std::function, and counts the allocations of 1,000 broadcasts.
 */
#include <functional>
#include <vector>

#include "bench/support/figures.h"
#include "orvalis/common/messenger/event_system.h"

namespace Orvalis::bench {
namespace {

using Utils::EventSystem;

enum class Topic { Score = 5 };

ORVALIS_BENCH(Broadcast) {
  Runtime runtime;
  // Registers 32 more topics, 100 to 131, so that the measured one is not alone. An enum class has
  // int beneath it, so values without an enumerator are valid.
  for (int other = 100; other < 132; ++other) EventSystem::AddListener(Topic(other), [] {});
  std::int64_t sums[8] = {};
  std::vector<std::function<void(int)>> functions;
  for (std::int64_t& sum : sums) {
    const auto handler = [&sum](int value) { sum += value; };
    EventSystem::AddListener<int>(Topic::Score, handler);
    functions.emplace_back(handler);
  }

  const Loop broadcast = [&](std::int64_t count) {
    while (count--) EventSystem::Broadcast(Topic::Score, 1);
  };
  const Loop walk = [&](std::int64_t count) {
    while (count--) {
      for (const auto& function : functions) function(1);
    }
  };
  Report("EventSystem broadcast to 8 handlers, over a loop on std::vector<std::function>", Ratio(broadcast, walk), 3,
         "x");
  Report("Allocations in an EventSystem broadcast", Allocations([&] { broadcast(1000); }), 0);
  DoNotOptimize(sums);
}

}  // namespace
}  // namespace Orvalis::bench
