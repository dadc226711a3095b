/*
 * Drives a pool of component instances, keyed by an asset reference, through filling, taking,
 * refilling, returning, unloading and failed loading. A pool comes back from GetOrCreate unfilled
 * and becomes ready when its load arrives, so the tests run engine.Frame() before they look at
 * instances. An entry pairs the instance with its PoolObject, whose inPool() flag tells whether it
 * is free. The last two tests follow PoolObject itself: what it switches off at rest, and which of
 * those things it switches on again. AssetManager's instance counts and the console's errors serve
 * as outside evidence of what a pool did.
 */
#include "orvalis/framework/assets/asset_reference_pool.h"

#include "orvalis/platform/render/renderer.h"
#include "orvalis/platform/simulation/particle_system.h"
#include "orvalis/platform/simulation/physics.h"
#include "tests/framework/asset_fixture.h"

namespace brinnet::AssetManagement::test {
namespace {

using namespace Orvalis;
using Pooling::AssetReferencePool;
using Pooling::PoolObject;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const assets::AssetReference kBat(Assets::kBatGuid);
// The load-failure test repeats this text where Fail() and AllPools() take the key as a string, so
// the two must change together.
const assets::AssetReference kGolem("3f8fad5bd9cb469fa16570867728950e");

class Pools : public Assets {
 protected:
  // Derives the free count from the PoolObjects' own flags, so a take lowers it, while a return or
  // a refill raises it. The cast gives an int that compares with plain literals.
  template <class T>
  static int Free(const AssetReferencePool<T>& pool) {
    return static_cast<int>(
        std::ranges::count_if(pool.entries(), [](const auto& entry) { return entry.second->inPool(); }));
  }

  // Takes at a fixed spot that differs from every resting position used here, so a moved instance
  // can be told from one still at rest. The handle is empty when the pool is not ready.
  template <class T>
  Handle<T> Take(AssetReferencePool<T>& pool) {
    return pool.TakeSync({1, 2, 3}, kNoRotation, {});
  }
};

TEST_F(Pools, FillTakeAndRefillWhenFewAreLeft) {
  int made = 0, ready = 0;
  const auto parent = SceneObject::Create("Pool");
  // Moves the parent off the origin, so that the position check on a resting entry proves it lies
  // at its parent and not merely at zero.
  parent->GetTransform().SetPosition({0, -10, 0});
  const auto pool = AssetReferencePool<Health>::GetOrCreate(kBat, 10, parent, [&](const Handle<Health>&) { ++made; });
  pool->OnPoolReady += [&] { ++ready; };
  EXPECT_FALSE(pool->isReady());
  // A take before the load has arrived gives an empty handle and logs an error, but leaves the
  // pool able to fill in the next frame.
  EXPECT_FALSE(Take(*pool));
  EXPECT_THAT(engine.Console().Errors(), ElementsAre("AssetReferencePool<Health> Error: not ready."));

  engine.Frame();
  ASSERT_TRUE(pool->isReady());
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(Free(*pool), 10);
  // The loaded object serves as the pattern for the copies. It stays dormant and is no entry: the
  // ten free instances and the creation count below leave it out.
  EXPECT_TRUE(pool->loadedObject()->Object().IsDormant()) << "the template";
  EXPECT_EQ(pool->entries()[0].first->GetTransform().Position(), Vector3(0, -10, 0));
  EXPECT_EQ(pool->entries()[0].first->Object().Parent(), parent);

  const Handle<Health> first = Take(*pool);
  EXPECT_EQ(first, pool->entries()[0].first);
  EXPECT_EQ(first->GetTransform().Position(), Vector3(1, 2, 3));
  // With the take above this makes five, so 10 - 5 = 5 are free and no refill has happened yet.
  for (int i = 0; i < 4; ++i) Take(*pool);
  EXPECT_EQ(Free(*pool), 5);
  // The sixth take brings a refill of five: 5 - 1 + 5 = 9 free, and 10 + 5 = 15 made in all.
  Take(*pool);
  EXPECT_EQ(Free(*pool), 9);
  EXPECT_EQ(made, 15);
  EXPECT_EQ(AssetManager::InstantiatedCount(kBat), 15);

  // Destroying a taken instance from outside removes its entry, 15 - 1 = 14, and leaves the free
  // count at 9, since it was not at rest.
  first->Object().Destroy();
  EXPECT_EQ(pool->entries().size(), 14u);
  EXPECT_EQ(pool->collection().size(), 14u);
  // The destroyed entry was the first, so the others have moved up; index 3 is still one of the
  // taken ones, and its return lifts the free count from 9 to 10.
  pool->entries()[3].second->ReturnToPool();
  EXPECT_EQ(Free(*pool), 10);
}

TEST_F(Pools, ATakeBeforeTheLoadWaitsForIt) {
  const auto pool = AssetReferencePool<Health>::GetOrCreate(kBat);
  AssetManager::ComponentHandle<Health> taken;
  // TryTake returns false here but keeps the request: the same handle receives its instance, at
  // the position asked for, once the load arrives.
  EXPECT_FALSE(pool->TryTake({0, 5, 0}, kNoRotation, {}, taken));
  pool->AddToPool(3);
  engine.Frame();
  EXPECT_EQ(taken.Result()->GetTransform().Position(), Vector3(0, 5, 0));
  // The default size of 10 and the 3 asked for before the load add up; neither request is lost by
  // coming early.
  EXPECT_EQ(pool->entries().size(), 13u);
  EXPECT_TRUE(pool->TryTake({}, kNoRotation, {}, taken));
  EXPECT_EQ(taken.Result()->points, 3);
}

TEST_F(Pools, OneKeyHasOnePool) {
  const auto pool = AssetReferencePool<Health>::GetOrCreate(kBat, 2, {}, {});
  engine.Frame();
  // The key decides, so the second call returns the existing pool and its size of 7 has no effect:
  // two entries remain.
  EXPECT_EQ(AssetReferencePool<Health>::GetOrCreate(kBat, 7, {}, {}), pool);
  EXPECT_EQ(pool->entries().size(), 2u);
  EXPECT_FALSE(AssetReferencePool<Mood>::GetOrCreate(kBat));

  std::shared_ptr<AssetReferencePool<Mood>> asMood;
  // The result tells whether the key has a pool, not whether that pool has the wanted type. Here
  // it is true while the pointer stays null, so a caller must test the pointer too.
  EXPECT_TRUE(AssetReferencePool<>::TryGetPool(kBat, asMood));
  EXPECT_FALSE(asMood);
  std::shared_ptr<AssetReferencePool<>> any;
  EXPECT_TRUE(AssetReferencePool<>::TryGetPool(kBatGuid, any));
  EXPECT_FALSE(AssetReferencePool<>::TryGetPool("Bat", any));

  AssetReferencePool<>::LogAllPools();
  EXPECT_THAT(engine.Console().Infos(),
              ElementsAre("AssetReferencePool: Key " + std::string(kBatGuid) +
                          " | Value brinnet.AssetManagement.Pooling.AssetReferencePool<brinnet.AssetManagement.test."
                          "Health> - 2 instantiated objects."));
}

TEST_F(Pools, UnloadingTheKeyDestroysTheInstancesAndDisposesThePool) {
  const auto pool = AssetReferencePool<Health>::GetOrCreate(kBat, 3, {}, {});
  engine.Frame();
  const Handle<Health> taken = Take(*pool);
  const std::weak_ptr<AssetReferencePool<Health>> weak = pool;

  // Unloading reaches instances that are out of the pool as well: the taken handle turns empty
  // along with the resting ones.
  AssetManager::Unload(kBat);
  EXPECT_FALSE(taken);
  EXPECT_TRUE(pool->disposed());
  EXPECT_FALSE(pool->isReady());
  EXPECT_THAT(pool->entries(), IsEmpty());
  EXPECT_TRUE(AssetReferencePool<>::AllPools().empty());
  EXPECT_FALSE(Take(*pool));
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("not ready.")));

  // A second Dispose and a late AddToPool must both be harmless on a disposed pool; the counts
  // below would show a new instance or a load still held.
  pool->Dispose();
  pool->AddToPool(3);
  EXPECT_EQ(AssetManager::instantiatedAssetsCount(), 0);
  EXPECT_EQ(assets::UnreleasedLoadCount(), 0u);
}

TEST_F(Pools, APoolThatCannotLoadOrIsDisposedMeanwhileStaysEmpty) {
  // Holds loads back until the test completes them, which lets Dispose() fall between the request
  // and the arrival.
  Orvalis::test::HeldLoads held(engine.Runtime());
  const auto disposed = AssetReferencePool<Health>::GetOrCreate(kBat, 3, {}, {});
  disposed->Dispose();
  AssetManager::ComponentHandle<Health> none;
  EXPECT_FALSE(disposed->TryTake({}, kNoRotation, {}, none));
  EXPECT_FALSE(none.Result());
  // The failure has to be arranged before the pool is created, because creation starts the load.
  held.Fail("3f8fad5bd9cb469fa16570867728950e");
  const auto failed = AssetReferencePool<Health>::GetOrCreate(kGolem, 3, {}, {});
  failed->AddToPool(2);
  failed->TryTake({}, kNoRotation, {}, none);
  // The asset arrives after its pool was disposed; the late result must not fill it.
  held.Complete(kBatGuid);
  engine.Frames(2);

  EXPECT_FALSE(disposed->isReady() || failed->isReady());
  EXPECT_THAT(disposed->entries(), IsEmpty());
  EXPECT_THAT(failed->entries(), IsEmpty());
  EXPECT_THAT(engine.Console().Errors(),
              testing::Contains(HasSubstr("cannot load [3f8fad5bd9cb469fa16570867728950e]")));
  EXPECT_EQ(AssetManager::instantiatedAssetsCount(), 0);
  // A failed pool keeps its place in the registry, so its key stays taken even though nothing can
  // be drawn from it.
  EXPECT_TRUE(AssetReferencePool<>::AllPools().contains("3f8fad5bd9cb469fa16570867728950e"));
}

TEST_F(Pools, APoolObjectBringsBackOnlyWhatWasOn) {
  using namespace simulation;
  const auto pool = AssetReferencePool<Health>::GetOrCreate(kGolem, 1, {}, {});
  engine.Frame();
  SceneObject& golem = pool->entries().at(0).first->Object();
  const auto mood = golem.GetComponent<Mood>();
  const auto rigid = golem.GetComponent<RigidBody>();
  const auto eye = golem.Find("Eye"), spare = golem.Find("Spare");
  // A fresh instance goes through the same return as a used one, which is why everything is off
  // and the "return" message was heard before any take.
  EXPECT_FALSE(pool->entries()[0].first->IsEnabled());
  EXPECT_FALSE(golem.GetComponent<Collider>()->IsEnabled());
  EXPECT_FALSE(golem.GetComponent<render::SpriteRenderer>()->IsEnabled());
  EXPECT_FALSE(eye->IsActive());
  EXPECT_TRUE(rigid->IsKinematic() && rigid->IsRotationFrozen() && rigid->IsSleeping());
  EXPECT_THAT(mood->heard, ElementsAre("return"));

  const Handle<Health> health = Take(*pool);
  EXPECT_TRUE(health->IsEnabled() && golem.GetComponent<Collider>()->IsEnabled());
  EXPECT_TRUE(golem.GetComponent<render::SpriteRenderer>()->IsEnabled());
  // PoolObject remembers what was on at the start, so waking restores that state instead of
  // enabling everything; the spare child and its audio source below follow the same rule.
  EXPECT_FALSE(golem.GetComponents<render::Renderer>()[0]->IsEnabled()) << "it was off from the start";
  EXPECT_TRUE(eye->IsActive());
  EXPECT_FALSE(spare->IsActive());
  EXPECT_FALSE(spare->GetComponent<AudioSource>()->IsEnabled());
  EXPECT_TRUE(golem.GetComponent<AudioSource>()->IsPlaying());
  EXPECT_TRUE(eye->GetComponent<ParticleSystem>()->IsPlaying());
  EXPECT_FALSE(rigid->IsKinematic() || rigid->IsRotationFrozen());
  EXPECT_THAT(mood->heard, ElementsAre("return", "awake"));

  // What came or went since the start is passed over.
  golem.GetComponent<PoolObject>()->ReturnToPool();
  SceneObject::Create("Late", Handle<SceneObject>(golem))->SetActive(false);
  golem.GetComponent<AudioSource>()->Destroy();
  // Removes the first child, so Spare moves up to its place. If flags were matched by position,
  // Spare would now receive Eye's "on" and wake up.
  eye->Destroy();
  golem.GetComponent<PoolObject>()->AwakeFromPool();
  EXPECT_FALSE(golem.Find("Late")->IsActive());
  EXPECT_FALSE(spare->IsActive()) << "the first child's flag went with it";
  EXPECT_TRUE(health->IsEnabled());
  EXPECT_TRUE(golem.GetComponent<InstanceTracker>()->IsEnabled());
}

TEST_F(Pools, APoolObjectWithoutAPoolStillGoesToRest) {
  const auto object = SceneObject::Create("Stray");
  object->GetTransform().SetLocalPosition({4, 4, 4});
  const auto poolObject = object->AddComponent<PoolObject>();
  // Having no pool costs an error line, yet the object is still marked as resting and moved to its
  // local origin.
  poolObject->ReturnToPool();
  EXPECT_TRUE(poolObject->inPool());
  EXPECT_EQ(object->GetTransform().LocalPosition(), Vector3(0));
  EXPECT_THAT(engine.Console().Errors(), ElementsAre("I DONT HAVE A POOL!"));
}

}  // namespace
}  // namespace brinnet::AssetManagement::test
