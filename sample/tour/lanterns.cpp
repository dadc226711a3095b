#include <memory>
#include <utility>
#include <vector>

#include "orvalis/framework/assets/asset_reference_pool.h"
#include "orvalis/platform/scene/engine.h"
#include "sample/tour/chapters.h"

namespace Orvalis::sample {
namespace {

using brinnet::AssetManagement::Pooling::AssetReferencePool;
using brinnet::AssetManagement::Pooling::PoolObject;

/// A lantern out of its pool, where it was, and whether it has landed since.
struct Aloft {
  Handle<Component> Lantern;
  Handle<PoolObject> InPool;
  Vector3 Position;
  std::shared_ptr<bool> Landed = std::make_shared<bool>(false);
};

/// The pool whose instances rest under the scene's lanterns node.
std::shared_ptr<AssetReferencePool<>> LanternPool() {
  const Handle<SceneObject> sky = Engine::Current().Find("Screen/SkyLanterns");
  for (const auto& [key, pool] : AssetReferencePool<>::AllPools()) {
    if (sky && pool->objectsParent() == sky) return pool;
  }
  return nullptr;
}

/// Those that the player can see, though perhaps behind the form.
std::vector<Aloft> LanternsAloft(const Tour& tour, const AssetReferencePool<>& pool) {
  std::vector<Aloft> aloft;
  for (const auto& [lantern, inPool] : pool.collection()) {
    if (!inPool->inPool() && tour.Sees(Handle<SceneObject>(lantern->Object()))) {
      aloft.push_back({lantern, inPool, lantern->GetTransform().Position()});
    }
  }
  return aloft;
}

}  // namespace

void TourLanterns(Tour& tour) {
  std::shared_ptr<AssetReferencePool<>> pool;
  std::size_t made = 0;
  std::vector<Aloft> aloft;
  tour.Step("Watch the lanterns rise", [&] {
    tour.WaitUntil([&] { return (pool = LanternPool()) && pool->isReady() && LanternsAloft(tour, *pool).size() >= 3; },
                   "three lanterns show");
    made = pool->collection().size();
    aloft = LanternsAloft(tour, *pool);
    for (Aloft& lantern : aloft) {
      lantern.InPool->ReturnToPoolEvent() += {lantern.Landed, [landed = lantern.Landed.get()] { *landed = true; }};
    }
    bool framePassed = false;
    tour.WaitUntil([&] { return std::exchange(framePassed, true); }, "a frame passes");
    for (const Aloft& lantern : aloft) {
      const Vector3 now = lantern.Lantern->GetTransform().Position();
      tour.Expect(*lantern.Landed || now.y > lantern.Position.y, "each lantern rises from frame to frame");
    }
  });
  tour.Step("See a lantern fly again", [&] {
    // Any of those that were aloft will do, once it has landed and been taken again.
    const auto again = std::make_shared<bool>(false);
    for (const Aloft& lantern : aloft) {
      lantern.InPool->AwakeFromPoolEvent() += {again, [flag = again.get()] { *flag = true; }};
    }
    tour.WaitUntil([&] { return *again; }, "a lantern comes out of the pool again");
    tour.Expect(pool->collection().size() == made, "the pool has made no more lanterns");
  });
}

}  // namespace Orvalis::sample
