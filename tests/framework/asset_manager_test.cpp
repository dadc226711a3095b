/*
 * Tests the static asset manager on the content of the fixture, from requests through instances to
 * unloading. The manager keeps one load per key, and handles, components and instances are derived
 * from it; unloading a key ends them together. Where the moment of completion matters, a HeldLoads
 * object keeps loads pending until the test completes or fails them, and a frame then delivers the
 * result. The load and unload events are noted as text, so that their order can be compared.
 */
#include "orvalis/framework/assets/asset_manager.h"

#include "orvalis/framework/assets/instance_tracker.h"
#include "tests/framework/asset_fixture.h"

namespace brinnet::AssetManagement::test {
namespace {

using namespace Orvalis;
using assets::LoadStatus;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using AM = AssetManager;
using Object = AM::Object;

constexpr Quaternion kIdentity = kNoRotation;

// Notes the manager's events in one list. A load that fails is told as "loaded" too, with the
// status Failed.
class Manager : public Assets {
 protected:
  Manager() {
    AM::OnAssetLoaded() += loaded;
    AM::OnAssetUnloaded() += unloaded;
  }

  // Makes a root instance at the origin. If that fails, the test is marked as failed and a null
  // handle is returned.
  Object Make(std::string_view key) {
    Object instance;
    EXPECT_TRUE(AM::TryInstantiateSync(key, Vector3(0), kIdentity, {}, instance));
    return instance;
  }

  std::vector<std::string> events;
  Delegate<AM::DelegateAssetLoaded> loaded = [this](const std::string& key, const assets::AnyLoadHandle& handle) {
    events.push_back("loaded " + key + " " + text::ToText(handle.Status()));
  };
  Delegate<AM::DelegateAssetUnloaded> unloaded = [this](const std::string& key) {
    events.push_back("unloaded " + key);
  };
};

// The key is the text of the request, so the address "Bat" and the same asset's GUID are loaded,
// counted and unloaded separately.
TEST_F(Manager, RequestsForOneKeyShareOneLoadUntilItIsUnloaded) {
  Orvalis::test::HeldLoads held(engine.Runtime());
  AM::ObjectHandle<SceneObject> first, second;
  EXPECT_FALSE(AM::TryGetOrLoadObjectAsync<SceneObject>("Bat", first));
  EXPECT_FALSE(AM::TryGetOrLoadObjectAsync<SceneObject>("Bat", second));
  AM::ObjectHandle<SceneObject> byGuid;
  AM::TryGetOrLoadObjectAsync<SceneObject>(assets::AssetReference(kBatGuid), byGuid);
  EXPECT_EQ(first, second);
  EXPECT_THAT(held.Started(), ElementsAre("Bat", kBatGuid)) << "an address and a GUID are separate keys";
  EXPECT_TRUE(AM::IsLoading("Bat"));
  EXPECT_EQ(AM::loadingAssetsCount(), 2);

  // Completes the load by address alone. The one by GUID stays pending, which is why one asset
  // counts as loaded below while two loads are unreleased.
  held.Complete("Bat");
  engine.Frame();
  EXPECT_EQ(second.Status(), LoadStatus::Succeeded);
  EXPECT_THAT(events, ElementsAre("loaded Bat Succeeded"));
  EXPECT_TRUE(AM::IsLoaded("Bat"));
  EXPECT_EQ(AM::loadedAssetsCount(), 1);
  EXPECT_EQ(AM::LoadedAssets().at(0)->File(), "Enemies/Bat.template.json");

  AM::ObjectHandle<SceneObject> third;
  // True means that the object was there at once; the requests above returned false because they
  // had to wait.
  EXPECT_TRUE(AM::TryGetOrLoadObjectAsync<SceneObject>("Bat", third));
  EXPECT_EQ(third, first);
  EXPECT_EQ(assets::UnreleasedLoadCount(), 2u);
  AM::Unload("Bat");
  // This key is still loading. Unloading it releases the load and tells of it, although no
  // "loaded" event was ever raised for it.
  AM::Unload(assets::AssetReference(kBatGuid));
  EXPECT_EQ(assets::UnreleasedLoadCount(), 0u);
  EXPECT_FALSE(first.IsValid());
  EXPECT_THAT(events, ElementsAre("loaded Bat Succeeded", "unloaded Bat", "unloaded " + std::string(kBatGuid)));
}

// The three requests differ in type but share one load, as the single entry in Started shows at
// the end.
TEST_F(Manager, AViewAsAnotherTypeIsAConversionOfTheOneResult) {
  Orvalis::test::HeldLoads held(engine.Runtime());
  AM::ObjectHandle<SceneObject> asObject;
  AM::ObjectHandle<assets::TextAsset> asText;
  AM::TryGetOrLoadObjectAsync<assets::TextAsset>("notes.txt", asText);
  AM::TryGetOrLoadObjectAsync<SceneObject>("notes.txt", asObject);
  AM::ObjectHandle<assets::Asset> untyped;
  AM::TryGetOrLoadObjectAsync<assets::Asset>("notes.txt", untyped);
  held.Complete("notes.txt");
  engine.Frame();
  EXPECT_EQ(asText.Result()->Text(), "hello");
  EXPECT_EQ(untyped.Result()->File(), "notes.txt");
  // The load itself succeeded and only the view as a SceneObject fails, so the other two handles
  // keep their results.
  EXPECT_EQ(asObject.Status(), LoadStatus::Failed) << "a chain fails by the cast";
  EXPECT_THAT(asObject.ErrorText(), HasSubstr("is no SceneObject"));

  // Once the asset is loaded, the wrong type is known at once and throws, where the pending
  // request above had to report it through its handle.
  EXPECT_THROW(AM::TryGetOrLoadObjectAsync<SceneObject>("notes.txt", asObject), InvalidCastError);
  assets::AssetPtr<assets::TextAsset> text;
  EXPECT_TRUE(AM::TryGetObjectSync<assets::TextAsset>("notes.txt", text));
  EXPECT_EQ(text->Text(), "hello");
  EXPECT_EQ(held.Started().size(), 1u);
}

// The instances are named because the Health component notes the name of its object when it is
// destroyed, which makes the order visible.
TEST_F(Manager, UnloadDestroysTheListedInstancesNewestFirstThenReleasesThenTells) {
  const Object first = Make("Bat");
  first->SetName("first");
  const Object second = Make("Bat");
  second->SetName("second");
  // Added after the fixture's own listener, so it runs second. The count of 0 that it notes shows
  // that the load was already released when the event was raised.
  AM::OnAssetUnloaded() +=
      [&](const std::string&) { events.push_back("unreleased " + std::to_string(assets::UnreleasedLoadCount())); };
  EXPECT_EQ(AM::InstantiatedCount("Bat"), 2);
  EXPECT_EQ(AM::instantiatedAssetsCount(), 2);
  EXPECT_EQ(first->GetComponent<InstanceTracker>()->Key(), "Bat");

  AM::Unload("Bat");
  EXPECT_THAT(Health::Ended(), ElementsAre("second", "first"));
  EXPECT_FALSE(AM::IsInstantiated("Bat"));
  EXPECT_THAT(events, ElementsAre("loaded Bat Succeeded", "unloaded Bat", "unreleased 0"));

  // Unloading a key that is not there is no error: it logs a warning and raises no event, so the
  // list stays at 3 entries.
  AM::Unload("Bat");
  EXPECT_THAT(engine.Console().Warnings(),
              ElementsAre("<color=#ffa500>AssetManager Error:</color> Cannot Unload RuntimeKey 'Bat': It is not "
                          "loading or loaded."));
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(Manager, AnInstanceDestroyedElsewhereLeavesItsListAndTheListStays) {
  AM::Objects bats;
  ASSERT_TRUE(AM::TryInstantiateMultiSync("Bat", 3, Vector3(0), kIdentity, {}, bats));
  bats[1]->Destroy();
  EXPECT_EQ(AM::InstantiatedCount("Bat"), 2);
  bats[0]->Destroy();
  bats[2]->Destroy();
  // The key keeps its empty list after its last instance is gone, so IsInstantiated can be true
  // with a count of 0. DestroyAllInstances is what removes the key.
  EXPECT_TRUE(AM::IsInstantiated("Bat"));
  EXPECT_EQ(AM::InstantiatedCount("Bat"), 0);

  AM::Objects none;
  // Asking for none succeeds with an empty result; a negative count throws.
  EXPECT_TRUE(AM::TryInstantiateMultiSync("Bat", 0, Vector3(0), kIdentity, {}, none));
  EXPECT_THAT(none, IsEmpty());
  EXPECT_THROW(AM::TryInstantiateMultiSync("Bat", -1, Vector3(0), kIdentity, {}, none), ArgumentOutOfRangeError);
  AM::DestroyAllInstances("Bat");
  EXPECT_FALSE(AM::IsInstantiated("Bat"));
  // With the key gone, a plain string key throws here. The form that takes a reference logs a
  // warning instead, as a later test shows.
  EXPECT_THROW(AM::DestroyAllInstances("Bat"), KeyNotFoundError);
}

// A failure is remembered like a result: the key counts as loaded, and no request tries again
// until it is unloaded.
TEST_F(Manager, AFailedLoadIsKeptAndEveryLaterRequestFailsToo) {
  Orvalis::test::HeldLoads held(engine.Runtime());
  // Set before the first request, so that the synchronous call below meets the failure.
  held.Fail("Bat", "no bats today");
  Object instance;
  Handle<Health> health;
  assets::AssetPtr<SceneObject> bat;
  EXPECT_FALSE(AM::TryInstantiateSync("Bat", Vector3(0), kIdentity, {}, instance));
  EXPECT_TRUE(AM::IsLoaded("Bat"));
  EXPECT_THAT(events, ElementsAre("loaded Bat Failed"));

  EXPECT_FALSE(AM::TryGetObjectSync<SceneObject>("Bat", bat));
  EXPECT_FALSE(AM::TryGetComponentSync<Health>("Bat", health));
  EXPECT_FALSE(AM::TryInstantiateSync("Bat", {}, true, health));
  AM::ComponentHandle<Health> component;
  // Returns true although the handle has failed, because nothing is left to wait for. The two
  // calls that instantiate return false, as no instance was made.
  EXPECT_TRUE(AM::TryGetOrLoadComponentAsync<Health>("Bat", component));
  AM::ComponentHandle<SceneObject> made;
  EXPECT_FALSE(AM::TryInstantiateOrLoadAsync("Bat", Vector3(0), kIdentity, {}, made));
  assets::LoadHandle<AM::Objects> many;
  EXPECT_FALSE(AM::TryInstantiateMultiOrLoadAsync("Bat", 2, Vector3(0), kIdentity, {}, many));
  // The handles have different types, so they are compared through the untyped one; each must
  // carry the load's own error text.
  for (const assets::AnyLoadHandle& handle :
       {assets::AnyLoadHandle(component), assets::AnyLoadHandle(made), assets::AnyLoadHandle(many)}) {
    EXPECT_EQ(handle.Status(), LoadStatus::Failed);
    EXPECT_EQ(handle.ErrorText(), "no bats today");
  }
  EXPECT_FALSE(instance || health || bat);
  // One load was started for all the requests above, so none of them retried.
  EXPECT_EQ(held.Started().size(), 1u);
  EXPECT_EQ(AM::instantiatedAssetsCount(), 0);

  AM::Unload("Bat");
  EXPECT_EQ(assets::UnreleasedLoadCount(), 0u);
}

// Unlike in the test before, the handles are made while the load is pending. The reason must
// travel along the chain when the load fails afterwards.
TEST_F(Manager, HandlesChainedOnALoadThatFailsLaterTellWhy) {
  Orvalis::test::HeldLoads held(engine.Runtime());
  AM::ComponentHandle<Health> health;
  EXPECT_FALSE(AM::TryGetOrLoadComponentAsync<Health>("Bat", health));
  AM::ComponentHandle<SceneObject> made;
  EXPECT_FALSE(AM::TryInstantiateOrLoadAsync("Bat", Vector3(0), kIdentity, {}, made));
  assets::LoadHandle<AM::Instances<Health>> many;
  EXPECT_FALSE(AM::TryInstantiateMultiOrLoadAsync<Health>("Bat", 2, Vector3(0), kIdentity, {}, many));
  held.Fail("Bat", "no bats today");
  engine.Frame();
  for (const assets::AnyLoadHandle& handle :
       {assets::AnyLoadHandle(health), assets::AnyLoadHandle(made), assets::AnyLoadHandle(many)}) {
    EXPECT_EQ(handle.Status(), LoadStatus::Failed);
    EXPECT_EQ(handle.ErrorText(), "no bats today");
  }
  EXPECT_EQ(AM::instantiatedAssetsCount(), 0);
}

// The unload comes first and the completion after it. The late result must not bring the key back,
// raise "loaded", make the instance that was waiting or release the load again.
TEST_F(Manager, AKeyUnloadedWhileLoadingIsNeitherFiledNorReleasedTwice) {
  Orvalis::test::HeldLoads held(engine.Runtime());
  AM::ObjectHandle<SceneObject> handle;
  AM::TryGetOrLoadObjectAsync<SceneObject>("Rat", handle);
  AM::ComponentHandle<SceneObject> instance;
  EXPECT_FALSE(AM::TryInstantiateOrLoadAsync("Rat", Vector3(0), kIdentity, {}, instance));
  AM::Unload("Rat");
  // Both handles fail at the unload, before the load completes, so whoever waits on them is not
  // left hanging.
  EXPECT_EQ(handle.Status(), LoadStatus::Failed);
  EXPECT_EQ(instance.Status(), LoadStatus::Failed);
  held.Complete("Rat");
  engine.Frames(2);

  EXPECT_FALSE(AM::IsLoaded("Rat") || AM::IsLoading("Rat"));
  EXPECT_THAT(events, ElementsAre("unloaded Rat"));
  EXPECT_EQ(assets::UnreleasedLoadCount(), 0u);
  EXPECT_EQ(AM::instantiatedAssetsCount(), 0);
}

// No loads are held here, so the frame below completes the load and makes the waiting instances:
// one for the single request and two for the flock, 3 in total.
TEST_F(Manager, InstancesMadeWhileLoadingComeWithTheLoad) {
  AM::ComponentHandle<Health> health;
  assets::LoadHandle<AM::Instances<Health>> flock;
  EXPECT_FALSE(AM::TryInstantiateOrLoadAsync<Health>("Bat", Vector3(0), kIdentity, {}, health));
  EXPECT_FALSE(AM::TryInstantiateMultiOrLoadAsync<Health>("Bat", 2, Vector3(0), kIdentity, {}, flock));
  EXPECT_FALSE(health.IsDone());
  engine.Frame();
  EXPECT_EQ(health.Result()->points, 3);
  EXPECT_EQ(flock.Result().size(), 2u);
  EXPECT_EQ(AM::InstantiatedCount("Bat"), 3);

  AM::ComponentHandle<SceneObject> now;
  // With the key loaded, the instance is made during the call and the handle is complete on
  // return, which brings the count to 4.
  EXPECT_TRUE(AM::TryInstantiateOrLoadAsync("Bat", {}, false, now));
  EXPECT_EQ(now.Result()->Name(), "Bat");
  EXPECT_EQ(AM::InstantiatedCount("Bat"), 4);
}

TEST_F(Manager, ComponentFormsLookAtTheRootObject) {
  Handle<Health> health;
  EXPECT_TRUE(AM::TryGetComponentSync<Health>("Bat", health));
  EXPECT_EQ(health->points, 3);
  // The component belongs to the loaded template and not to an instance, so changing it would
  // change what later instances are made from.
  EXPECT_TRUE(health->Object().IsDormant()) << "the template itself";

  try {
    // The same call is made twice. The first also has to load "Rat" and is caught as a
    // NullReferenceError; the second finds the key loaded and is caught as a ConversionException
    // with another text. ADD_FAILURE covers a call that does not throw.
    AM::TryGetComponentSync<Health>("Rat", health);
    ADD_FAILURE();
  } catch (const NullReferenceError& error) {
    EXPECT_STREQ(error.what(), " key Rat, Type Health.");
  }
  try {
    AM::TryGetComponentSync<Health>("Rat", health);
    ADD_FAILURE();
  } catch (const ConversionException& error) {
    EXPECT_STREQ(error.what(), "Cannot GetComponent of Type Health.");
  }
  assets::AssetPtr<assets::TextAsset> notes;
  // Loads the text first, so that the component forms below meet a loaded asset that is no
  // SceneObject and throw right away, the asynchronous one included.
  AM::TryGetObjectSync<assets::TextAsset>("notes.txt", notes);
  EXPECT_THROW(AM::TryGetComponentSync<Health>("notes.txt", health), ConversionException);
  AM::ComponentHandle<Health> handle;
  EXPECT_THROW(AM::TryGetOrLoadComponentAsync<Health>("notes.txt", handle), ConversionException);
}

TEST_F(Manager, ReferencesAreCheckedBeforeAnythingHappens) {
  // "Bat" is an address and no GUID, so a reference that holds it is not valid, although the same
  // text works as a plain key.
  const assets::AssetReference invalid("Bat");
  AM::ObjectHandle<SceneObject> handle;
  Object instance;
  try {
    AM::TryGetOrLoadObjectAsync<SceneObject>(invalid, handle);
    ADD_FAILURE();
  } catch (const assets::InvalidKeyError& error) {
    EXPECT_STREQ(error.what(), "<color=#ffa500>AssetManager Error:</color> RuntimeKey is not valid for '[Bat]'.");
  }
  EXPECT_THROW(AM::TryInstantiateSync(invalid, Vector3(0), kIdentity, {}, instance), assets::InvalidKeyError);
  EXPECT_THROW(AM::Unload(invalid), assets::InvalidKeyError);
  EXPECT_THROW(AM::DestroyAllInstances(invalid), assets::InvalidKeyError);
  EXPECT_FALSE(AM::IsLoading("Bat")) << "queries check nothing";
  // The invalid reference was refused before a load was started.
  EXPECT_EQ(AM::loadingAssetsCount(), 0);

  const assets::AssetReferenceTo<SceneObject> bat(kBatGuid);
  // Nothing was instantiated under this reference, which gives a warning and not the
  // KeyNotFoundError of the string form.
  AM::DestroyAllInstances(bat);
  EXPECT_THAT(engine.Console().Warnings(), ElementsAre("AssetReference '[" + std::string(kBatGuid) +
                                                       "]' has not been instantiated. 0 Instances destroyed."));
  ASSERT_TRUE(AM::TryInstantiateSync(bat, Vector3(0), kIdentity, {}, instance));
  AM::DestroyAllInstances(bat);
  // The handle notices that its object was destroyed and becomes false.
  EXPECT_FALSE(instance);
}

// The parent stands at (10, 0, 0), is turned by 90 degrees about z and scaled by 2, so that a
// mix-up of local and world values shows in the numbers.
TEST_F(Manager, InstancesStandWhereTheyAreToldUnderATurnedAndScaledParent) {
  const Object parent = SceneObject::Create("Parent");
  parent->GetTransform().SetPosition({10, 0, 0});
  parent->GetTransform().SetLocalAngles({0, 0, 90});
  parent->GetTransform().SetLocalScale(Vector3(2));
  const Quaternion turn = RotationFromAngles({0, 90, 0});
  // The values come out of rotations and are rounded, so they are compared within a small
  // distance.
  const auto near = [](Vector3 a, Vector3 b) { return glm::length(a - b) < 1e-4f; };

  Object posed, local, world;
  // A position and rotation given in the call are meant in world space, whatever the parent's own
  // pose is.
  AM::TryInstantiateSync("Owl", Vector3(1, 1, 1), turn, parent, posed);
  // The flag chooses how the template's own pose is read: false takes it as local to the parent,
  // true keeps it in world space.
  AM::TryInstantiateSync("Owl", parent, false, local);
  AM::TryInstantiateSync("Owl", parent, true, world);

  EXPECT_TRUE(near(posed->GetTransform().Position(), {1, 1, 1}));
  EXPECT_TRUE(near(AnglesOf(posed->GetTransform().Rotation()), {0, 90, 0}));
  EXPECT_TRUE(near(local->GetTransform().LocalPosition(), {1, 2, 3}));
  // The local position (1, 2, 3) is scaled to (2, 4, 6), turned about z to (-4, 2, 6) and moved by
  // the parent's (10, 0, 0) to (6, 2, 6).
  EXPECT_TRUE(near(local->GetTransform().Position(), {6, 2, 6}));
  EXPECT_TRUE(near(world->GetTransform().Position(), {1, 2, 3}));
  // The world scale stays the template's 2, although the parent is itself scaled by 2.
  EXPECT_TRUE(near(world->GetTransform().WorldScale(), Vector3(2)));
  EXPECT_EQ(world->Parent(), parent);
}

// A label is first looked up by a load of its own, and then the keys that are GUIDs of its assets
// are unloaded, whether they are loaded or still loading.
TEST_F(Manager, ALabelUnloadsTheGuidKeysOfItsAssets) {
  Object instance;
  AM::TryInstantiateSync(assets::AssetReference(kBatGuid), Vector3(0), kIdentity, {}, instance);
  AM::TryInstantiateSync("Owl", Vector3(0), kIdentity, {}, instance);
  // Created after the two instances, so that their loads are not held and do not appear in
  // Started.
  Orvalis::test::HeldLoads held(engine.Runtime());
  AM::ObjectHandle<SceneObject> rat;
  AM::TryGetOrLoadObjectAsync<SceneObject>(assets::AssetReference("1f8fad5bd9cb469fa16570867728950e"), rat);
  // Drops the "loaded" events from the setup, which leaves the unloads to compare.
  events.clear();

  AM::UnloadByLabel("enemy");
  held.Complete("enemy");
  engine.Frame();
  EXPECT_THAT(events, ElementsAre("unloaded " + std::string(kBatGuid), "unloaded 1f8fad5bd9cb469fa16570867728950e"));
  EXPECT_TRUE(AM::IsLoaded("Owl")) << "an address is no GUID";
  EXPECT_EQ(rat.Status(), LoadStatus::Failed) << "unloaded while loading";

  // A label of white space is refused with an error and starts no load, so it is missing from
  // Started. An unknown label does start one, but finds nothing to unload and adds no event.
  AM::UnloadByLabel(" \t");
  AM::UnloadByLabel("nothing");
  held.Complete("nothing");
  engine.Frame();
  EXPECT_THAT(held.Started(), ElementsAre("1f8fad5bd9cb469fa16570867728950e", "enemy", "nothing"));
  EXPECT_THAT(engine.Console().Errors(), ElementsAre("Label cannot be empty."));
  EXPECT_EQ(events.size(), 2u);
}

}  // namespace
}  // namespace brinnet::AssetManagement::test
