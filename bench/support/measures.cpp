/*
 * Measures time, allocations and resident memory. `Ratio` times two loops against each other,
 * `Allocations` reads a counter that the replaced global `operator new` raises while `counting` is
 * set, and `ResidentGrowth` polls the process's own status from a second thread. The counter and
 * its switch belong to the whole process, so only one action can be counted at a time.
 */
#include <malloc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <new>
#include <stdexcept>
#include <thread>

#include "bench/support/figures.h"

namespace Orvalis::bench {
namespace {

using namespace std::chrono_literals;

// Counting is off while time is measured, so that it costs the subject nothing.
std::atomic<bool> counting = false;
std::atomic<std::int64_t> allocations = 0;

double Seconds(const Loop& loop, std::int64_t count) {
  const auto start = std::chrono::steady_clock::now();
  loop(count);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word;) {
    if (double kib = 0; word == "VmRSS:" && status >> kib) return kib / 1024;
  }
  throw std::runtime_error("/proc/self/status does not tell the resident memory");
}

}  // namespace

double Ratio(const Loop& subject, const Loop& baseline) {
  constexpr double kShortestRun = 0.04;
  // One untimed pass each keeps first-use costs out of the times.
  subject(1);
  baseline(1);
  // Doubles until the baseline runs long enough to time: at 1 ms a pass it stops at 64, since 32
  // passes take only 32 ms.
  std::int64_t count = 1;
  while (Seconds(baseline, count) < kShortestRun) count *= 2;

  std::array<double, 21> ratios{};
  bool subjectFirst = false;
  for (double& ratio : ratios) {
    // Taking turns at going first keeps a drift from always favouring one side.
    subjectFirst = !subjectFirst;
    const double first = Seconds(subjectFirst ? subject : baseline, count);
    const double second = Seconds(subjectFirst ? baseline : subject, count);
    ratio = subjectFirst ? first / second : second / first;
  }
  std::ranges::sort(ratios);
  return ratios[ratios.size() / 2];
}

double Allocations(const std::function<void()>& action) {
  allocations = 0;
  counting = true;
  action();
  counting = false;
  return static_cast<double>(allocations.load());
}

double ResidentGrowth(const std::function<void()>& action) {
  malloc_trim(0);  // Memory that earlier figures freed would otherwise hide growth.
  const double start = ResidentMiB();
  double peak = start;
  {
    // `peak` needs no lock: the end of the block stops and joins the sampler before `peak` is read
    // again.
    const std::jthread sampler([&peak](const std::stop_token& stop) {
      for (; !stop.stop_requested(); std::this_thread::sleep_for(1ms)) peak = std::max(peak, ResidentMiB());
    });
    action();
  }
  return std::max(peak, ResidentMiB()) - start;
}

}  // namespace Orvalis::bench

void* operator new(std::size_t size) {
  using namespace Orvalis::bench;
  if (counting.load(std::memory_order_relaxed)) ++allocations;
  // `malloc(0)` may return null, which would be taken for a lack of memory.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
