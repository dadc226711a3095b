#include <algorithm>
#include <array>
#include <chrono>

#include "bench/support/figures.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/scene/engine.h"

namespace Orvalis::bench {
namespace {

constexpr TimeSpan kFrame = TimeSpan::FromMilliseconds(20);

struct Idle : Component {};

struct Busy : Component {
  void OnStart() override { StartRoutine(Pulse()); }
  void OnUpdate() override { DoNotOptimize(this); }

  static Routine Pulse() {
    for (;;) co_await Wait::NextFrame();
  }
};

/// A scene of idle objects, plus one that works every frame, past the frames in which things start.
void Populate(Engine& engine, int idleObjects) {
  engine.LoadScene("idle", [&] {
    SceneObject::Create()->AddComponent<Busy>();
    for (int i = 0; i < idleObjects; ++i) SceneObject::Create()->AddComponent<Idle>();
  });
  for (int i = 0; i < 2; ++i) engine.Frame(kFrame);
}

void RunFrames(Engine& engine, std::int64_t count) {
  while (count-- > 0) engine.Frame(kFrame);
}

ORVALIS_BENCH(IdleFrame) {
  Runtime runtime;
  Engine engine;
  Populate(engine, 10'000);
  Report("Allocations in an idle frame", Allocations([&] { RunFrames(engine, 100); }) / 100, 0);

  // There is one engine at a time, so the two scenes take turns in it and only their frames are timed.
  const auto timeFrames = [&](int idleObjects) {
    Populate(engine, idleObjects);
    const auto start = std::chrono::steady_clock::now();
    RunFrames(engine, 100'000);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
  };
  std::array<double, 15> ratios{};
  for (double& ratio : ratios) ratio = timeFrames(10'000) / timeFrames(100);
  std::ranges::sort(ratios);
  Report("Idle frame with 10,000 objects that have no per-frame work, over one with 100", ratios[ratios.size() / 2],
         1.5, "x");
}

}  // namespace
}  // namespace Orvalis::bench
