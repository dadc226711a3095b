/*
 * Checks loading and unloading by label, where one label stands for several assets and those with
 * a GUID are also filed in the asset manager. The tests hold loads back and complete them by key,
 * which fixes the order in which the label, its assets and the manager's own loads finish. The
 * fixture logs the manager's events as text. Most tests end by releasing what they hold and
 * checking that no load remains, since the label's handle and the manager's tables each keep
 * references.
 */
#include "orvalis/framework/assets/load_by_label.h"

#include "orvalis/framework/assets/asset_reference_pool.h"
#include "orvalis/platform/simulation/physics.h"
#include "tests/framework/asset_fixture.h"

namespace brinnet::AssetManagement::test {
namespace {

using namespace Orvalis;
using assets::LoadStatus;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

using AM = AssetManager;

constexpr char kRatGuid[] = "1f8fad5bd9cb469fa16570867728950e";
constexpr char kOwlGuid[] = "2f8fad5bd9cb469fa16570867728950e";
constexpr char kGolemGuid[] = "3f8fad5bd9cb469fa16570867728950e";

class Labels : public Assets {
 protected:
  Labels() {
    AM::OnAssetLoaded() += [this](const std::string& key, const assets::AnyLoadHandle& handle) {
      events.push_back("loaded " + key + " " + text::ToText(handle.Status()));
    };
    AM::OnAssetUnloaded() += [this](const std::string& key) { events.push_back("unloaded " + key); };
  }

  std::vector<std::string> events;
};

TEST_F(Labels, TheGuidKeysOfALabelEndLoadedAndTheRestOnlyInTheResult) {
  AM::ObjectHandle<SceneObject> owl;
  Handle<SceneObject> bat;
  // The bat is loaded before loads are held back, so the label finds it already filed, while the
  // owl below is still on its way.
  AM::TryGetObjectSync<SceneObject>(assets::AssetReference(kBatGuid), bat);
  Orvalis::test::HeldLoads held(engine.Runtime());
  AM::TryGetOrLoadObjectAsync<SceneObject>(assets::AssetReference(kOwlGuid), owl);
  events.clear();

  const auto label = AM::LoadAssetsByLabelAsync("flying");
  // The label itself completes first, because its assets are known only after that.
  for (const char* key : {"flying", "Bat", "Owl", "Moth"}) {
    held.Complete(key);
    engine.Frame();
  }
  // The manager's own load of the owl finishes after the label has already delivered it, and must
  // not cause a second event.
  held.Complete(kOwlGuid);
  engine.Frame();
  ASSERT_EQ(label.Status(), LoadStatus::Succeeded);
  EXPECT_EQ(label.Result().size(), 3u);
  // The bat was loaded before and Moth has no GUID, so only the owl is announced.
  EXPECT_THAT(events, ElementsAre("loaded " + std::string(kOwlGuid) + " Succeeded"));
  EXPECT_TRUE(AM::IsLoaded(kOwlGuid) && AM::IsLoaded(kBatGuid));
  EXPECT_EQ(AM::loadingAssetsCount(), 0);
  EXPECT_EQ(AM::loadedAssetsCount(), 2) << "Moth has no GUID";
  EXPECT_FALSE(owl.IsValid()) << "the manager's own load gave way";

  AM::Unload(kOwlGuid);
  AM::Unload(kBatGuid);
  // Unloading both keys does not free the assets while the label's handle still holds them.
  EXPECT_NE(assets::UnreleasedLoadCount(), 0u);
  label.Release();
  EXPECT_EQ(assets::UnreleasedLoadCount(), 0u);
  // A label that matches nothing succeeds with an empty result.
  EXPECT_THAT(AM::LoadAssetsByLabelAsync("nothing").Wait(), IsEmpty());
}

TEST_F(Labels, ALabelLoadThenAPoolThenTheLabelsUnloadLeaveNothing) {
  Orvalis::test::HeldLoads held(engine.Runtime());
  AM::ObjectHandle<SceneObject> golem;
  AM::TryGetOrLoadObjectAsync<SceneObject>(assets::AssetReference(kGolemGuid), golem);
  const auto label = AM::LoadAssetsByLabelAsync("enemy");
  held.Complete("enemy");
  engine.Frame();
  EXPECT_TRUE(AM::IsLoading(kBatGuid) && AM::IsLoading(kRatGuid) && AM::IsLoading(kGolemGuid));
  // Unloading a key that is still loading takes it out at once, so the bat's later completion is
  // not announced.
  AM::Unload(kBatGuid);
  held.Fail("Rat");
  for (const char* key : {"Bat", "Owl", "Golem", "Moth", kGolemGuid}) held.Complete(key);
  engine.Frames(3);

  // The failed rat does not fail the label; it shows only in that key's own event.
  ASSERT_EQ(label.Status(), LoadStatus::Succeeded);
  EXPECT_THAT(events,
              UnorderedElementsAre("unloaded " + std::string(kBatGuid), "loaded " + std::string(kRatGuid) + " Failed",
                                   "loaded " + std::string(kOwlGuid) + " Succeeded",
                                   "loaded " + std::string(kGolemGuid) + " Succeeded"));
  EXPECT_FALSE(AM::IsLoaded(kBatGuid) || AM::IsLoading(kBatGuid)) << "unloaded midway";

  const auto pool = Pooling::AssetReferencePool<Health>::GetOrCreate(assets::AssetReference(kGolemGuid), 2, {}, {});
  // The golem is already loaded, so the pool is ready without running a frame.
  ASSERT_TRUE(pool->isReady());
  const auto first = pool->TakeSync({}, kNoRotation, {});
  EXPECT_EQ(pool->entries().size(), 7u);
  // The change is made on a pooled instance to see that a trip through the pool undoes it.
  first->Object().GetComponent<Orvalis::simulation::RigidBody>()->SetKinematic(true);
  const auto poolObject = first->Object().GetComponent<Pooling::PoolObject>();
  poolObject->ReturnToPool();
  poolObject->AwakeFromPool();
  EXPECT_FALSE(first->Object().GetComponent<Orvalis::simulation::RigidBody>()->IsKinematic());

  events.clear();
  AM::UnloadByLabel("enemy");
  // Unloading by label looks the label up anew, and that lookup is held back too.
  held.Complete("enemy");
  engine.Frame();
  // The bat was unloaded earlier and is not announced again. The rat is, since a failed load stays
  // filed until it is unloaded.
  EXPECT_THAT(events, UnorderedElementsAre("unloaded " + std::string(kRatGuid), "unloaded " + std::string(kOwlGuid),
                                           "unloaded " + std::string(kGolemGuid)));
  // Unloading the golem also ends its pool and destroys the instances taken from it.
  EXPECT_FALSE(first);
  EXPECT_TRUE(Pooling::AssetReferencePool<>::AllPools().empty());
  EXPECT_EQ(AM::instantiatedAssetsCount(), 0);
  label.Release();
  EXPECT_EQ(assets::UnreleasedLoadCount(), 0u);
  EXPECT_EQ(AM::loadedAssetsCount() + AM::loadingAssetsCount(), 0);
}

TEST_F(Labels, KeysFiledBeforeTheLabelLoadIsReleasedStillEndLoaded) {
  Orvalis::test::HeldLoads held(engine.Runtime());
  const auto label = AM::LoadAssetsByLabelAsync("enemy");
  held.Complete("enemy");
  engine.Frame();
  ASSERT_EQ(AM::loadingAssetsCount(), 4);
  // Releasing the label fails its own handle, but the four keys it has filed belong to the manager
  // by now and go on loading.
  label.Release();
  EXPECT_EQ(label.Status(), LoadStatus::Failed);
  for (const char* key : {"Bat", "Rat", "Owl", "Golem", "Moth"}) held.Complete(key);
  engine.Frames(3);

  EXPECT_EQ(AM::loadingAssetsCount(), 0);
  EXPECT_EQ(AM::loadedAssetsCount(), 4);
  EXPECT_EQ(events.size(), 4u);
  Handle<Health> bat;
  // The asset is usable through the manager, not merely counted.
  EXPECT_TRUE(AM::TryGetComponentSync(assets::AssetReference(kBatGuid), bat));
  EXPECT_EQ(bat->points, 3);
  for (const char* key : {kBatGuid, kRatGuid, kOwlGuid, kGolemGuid}) AM::Unload(key);
  EXPECT_EQ(assets::UnreleasedLoadCount(), 0u);
}

TEST_F(Labels, AnOperationOfItsOwnFilesIntoItsOwnTables) {
  std::vector<std::string> keys;
  // Without tables passed in, the operation files into its own, so the manager's counts stay at
  // zero and only the callback sees the keys.
  const auto operation = std::make_shared<LoadAssetsByLabelOperation>(
      nullptr, nullptr, "flying", [&](const std::string& key, const assets::AnyLoadHandle&) { keys.push_back(key); });
  const auto handle = assets::StartOperation(operation);
  engine.Frames(3);
  EXPECT_EQ(handle.Result().size(), 3u);
  EXPECT_THAT(keys, UnorderedElementsAre(kBatGuid, kOwlGuid));
  EXPECT_EQ(AM::loadedAssetsCount(), 0);
  handle.Release();
  // The bat and the owl remain; Moth was held by the handle alone.
  EXPECT_EQ(assets::UnreleasedLoadCount(), 2u) << "what the private tables hold";
}

}  // namespace
}  // namespace brinnet::AssetManagement::test
