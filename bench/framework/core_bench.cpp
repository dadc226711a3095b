#include <vector>

#include "bench/support/figures.h"
#include "orvalis/framework/core/grid.h"
#include "orvalis/framework/render/interactive_grass.h"
#include "orvalis/platform/scene/engine.h"

namespace Orvalis::bench {
namespace {

ORVALIS_BENCH(GridSweep) {
  constexpr int kSide = 512;
  brinnet::Grid2D<int> grid(kSide, kSide);
  std::vector<int> plain(kSide * kSide);
  for (int x = 0; x < kSide; ++x) {
    for (int y = 0; y < kSide; ++y) grid.Set(x, y, plain[x * kSide + y] = x ^ y);
  }
  // Each pass adds up in a local, as a caller would. Adding every cell straight into `sum`, which escapes, would keep
  // it in memory in the checked loop alone: a read that may throw must leave the total of the cells before it stored.
  std::int64_t sum = 0;
  const Loop sweep = [&](std::int64_t count) {
    while (count--) {
      std::int64_t pass = 0;
      for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) pass += grid(x, y);
      }
      sum += pass;
    }
  };
  const Loop array = [&](std::int64_t count) {
    while (count--) {
      std::int64_t pass = 0;
      for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) pass += plain[x * kSide + y];
      }
      sum += pass;
    }
  };
  Report("A sweep of a 512 x 512 dense grid, over the same on a plain array", Ratio(sweep, array), 1.5, "x");
  DoNotOptimize(sum);
}

ORVALIS_BENCH(GrassUpdate) {
  Runtime runtime;
  Engine engine;
  engine.Start();
  const auto grass = brinnet::InteractiveGrass2DSystem::Instance();
  const auto material = std::make_shared<render::Material>();
  grass->m_materials = std::vector<std::weak_ptr<render::Material>>{material};
  std::vector<Handle<SceneObject>> pushers;
  for (int i = 0; i < 1000; ++i) {
    pushers.push_back(SceneObject::Create("Pusher"));
    i % 2 ? grass->SetMoveInfluencer(pushers.back()->GetTransform(), 1, 1, 0.5f)
          : grass->SetOneOffInfluencer(pushers.back()->GetTransform(), 1, 1000, 0.001f);
  }
  for (int frame = 0; frame < 3; ++frame) engine.Frame(TimeSpan::FromMilliseconds(16));
  Report("Allocations in a steady grass update with 1,000 influencers", Allocations([&] {
           for (int frame = 0; frame < 20; ++frame) {
             pushers[frame * 2 + 1]->GetTransform().SetPosition({float(frame), 0, 0});
             engine.Frame(TimeSpan::FromMilliseconds(16));
           }
         }),
         0);
}

}  // namespace
}  // namespace Orvalis::bench
