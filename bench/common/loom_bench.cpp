#include <algorithm>
#include <array>
#include <chrono>

#include "bench/support/figures.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/common/dispatch/loom.h"
#include "orvalis/platform/scene/engine.h"

namespace Orvalis::bench {
namespace {

/// The time of the frames in which a fixed total of delayed actions falls due, `batch` in each. Queueing is not timed.
std::chrono::duration<double> TimeDraining(Engine& engine, int batch) {
  std::chrono::duration<double> total{};
  for (int ran = 0; ran < 200'000;) {
    for (int i = 0; i < batch; ++i) HostCommon::Utils::Loom::QueueOnMainThread([&ran] { ++ran; }, 0.005f);
    const auto start = std::chrono::steady_clock::now();
    engine.Frame(TimeSpan::FromMilliseconds(10));
    total += std::chrono::steady_clock::now() - start;
  }
  return total;
}

ORVALIS_BENCH(LoomDrain) {
  Runtime runtime;
  Engine engine;
  std::array<double, 15> ratios{};
  for (double& ratio : ratios) ratio = TimeDraining(engine, 10'000) / TimeDraining(engine, 100);
  std::ranges::sort(ratios);
  Report("Loom draining 10,000 delayed actions, time per action, over draining 100", ratios[ratios.size() / 2], 1.5,
         "x");
}

}  // namespace
}  // namespace Orvalis::bench
