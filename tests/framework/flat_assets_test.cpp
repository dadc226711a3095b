/*
 * Drives FlatAssets over the AssetManager with the fixture's sample assets, where Cat is an
 * address that cannot be loaded. Creation is tried directly, with a callback and as an awaited
 * task, and the three show failure in their own way: a null handle, a callback that never comes,
 * or an exception. Work that still needs a load or an asynchronous clone ends only when the engine
 * runs frames. Reading packaged files and ForEach are checked for what they log as well.
 */
#include "orvalis/framework/assets/flat_assets.h"

#include "orvalis/base/io/file.h"
#include "orvalis/framework/assets/extension_methods.h"
#include "tests/framework/asset_fixture.h"

namespace brinnet::AssetManagement::test {
namespace {

using namespace Orvalis;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Flat = FlatAssets;
using Object = Flat::Object;

// Adds nothing to Assets; TEST_F takes the suite's name from the class.
class Facade : public Assets {};

TEST_F(Facade, TrackedInstancesGoWithTheAddressAndTheOthersStay) {
  std::vector<std::string> order;
  // The handler notes the load count at the moment of the event, which shows that the load is
  // already released when listeners run.
  AssetManager::OnAssetUnloaded() += [&](const std::string& key) {
    order.push_back(key + " unloaded with " + std::to_string(assets::UnreleasedLoadCount()) + " loads");
  };
  const Object first = Flat::Make("Bat");
  const Object second = Flat::Make("Bat", {1, 0, 0}, kNoRotation);
  Object untracked;
  Flat::MakeAsync("Bat", {}, false, [&](const Object& made) { untracked = made; });
  EXPECT_TRUE(untracked) << "a loaded address calls back at once";
  // Three instances exist, but the one from MakeAsync is not counted, and all three share a single
  // load.
  EXPECT_EQ(AssetManager::InstantiatedCount("Bat"), 2);
  EXPECT_EQ(assets::UnreleasedLoadCount(), 1u);

  // A counted instance destroyed by hand must not disturb Unload, which then destroys the
  // remaining one.
  first->Destroy();
  AssetManager::Unload("Bat");
  EXPECT_FALSE(second);
  EXPECT_TRUE(untracked);
  EXPECT_THAT(order, ElementsAre("Bat unloaded with 0 loads"));

  EXPECT_FALSE(Flat::Make("Cat"));
  EXPECT_FALSE(Flat::MakeComponent<Health>("Cat", {}, true));
  EXPECT_FALSE(Flat::Make("Cat", {}, true));
  EXPECT_THAT(engine.Console().Infos(), ElementsAre("<color=#FF0000>Failed to Make Cat</color>",
                                                    "<color=#FF0000>Failed to Make Component Cat</color>",
                                                    "<color=#FF0000>Failed to Make Cat</color>"));
  // Above the info level the same failure still gives null but adds no fourth entry.
  Log::SetLogLevel(Log::ELogLevel::Warning);
  EXPECT_FALSE(Flat::MakeComponent<Health>("Cat"));
  EXPECT_EQ(engine.Console().Infos().size(), 3u);
}

TEST_F(Facade, CallbacksComeWithTheLoadAndOnlyIfItSucceeds) {
  std::vector<std::string> made;
  Flat::MakeComponentAsync<Health>("Bat", {2, 0, 0}, kNoRotation, {}, [&](const Handle<Health>& health) {
    made.push_back("health " + std::to_string(health->points) + " at " +
                   text::ToText(health->GetTransform().Position().x));
  });
  Flat::MakeAsync("Bat", {}, false, {});
  Flat::MakeAsync("Cat", {}, false, [&](const Object&) { made.push_back("cat"); });
  EXPECT_THAT(made, IsEmpty());

  // Bat was not loaded before, so nothing could be called back until this frame. Cat's load fails,
  // and its callback is never run.
  engine.Frame();
  EXPECT_THAT(made, ElementsAre("health 3 at 2"));
  EXPECT_EQ(engine->FindComponents<Health>().size(), 2u) << "the callback is optional";
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("missing")));
  EXPECT_EQ(AssetManager::instantiatedAssetsCount(), 0);
}

TEST_F(Facade, TheEnginesAsynchronousCloneEndsInALaterFrame) {
  Flat::LoadAsset<SceneObject>("Owl");
  std::vector<Object> made;
  Flat::MakeInstantiateAsync("Owl", {5, 0, 0}, kNoRotation, {}, [&](const Object& owl) { made.push_back(owl); });
  Flat::MakeInstantiateAsync("Owl", {}, [&](const Object& owl) { made.push_back(owl); });
  Flat::MakeInstantiateAsync("Rat", {}, [&](const Object& rat) { made.push_back(rat); });
  EXPECT_THAT(made, IsEmpty());

  engine.Frames(2);
  // Stops the test on a wrong count, because the lines below index into the list.
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0]->GetTransform().Position(), Vector3(5, 0, 0));
  EXPECT_EQ(made[1]->GetTransform().Position(), Vector3(1, 2, 3));
  EXPECT_EQ(made[2]->Name(), "Rat");
}

TEST_F(Facade, TasksEndWithTheInstanceOrTheFailure) {
  const Object parent = SceneObject::Create("Parent");
  EXPECT_EQ(engine.Await(Flat::MakeAsyncAwaitable("Owl", parent, false))->Parent(), parent);
  EXPECT_EQ(engine.Await(Flat::MakeAsyncAwaitable("Owl", {1, 1, 1}, kNoRotation, {}))->GetTransform().Position(),
            Vector3(1));
  EXPECT_EQ(engine.Await(Flat::MakeComponentAsyncAwaitable<Health>("Bat", {}, true))->points, 3);
  EXPECT_EQ(engine.Await(Flat::MakeComponentAsyncAwaitable<Health>("Bat", {}, kNoRotation, parent))->Object().Parent(),
            parent);
  EXPECT_EQ(engine.Await(Flat::MakeInstantiateAsyncAwaitable("Rat", parent))->Parent(), parent);
  EXPECT_EQ(
      engine.Await(Flat::MakeInstantiateAsyncAwaitable("Rat", {0, 7, 0}, kNoRotation, {}))->GetTransform().Position(),
      Vector3(0, 7, 0));
  EXPECT_EQ(AssetManager::instantiatedAssetsCount(), 0);

  // Failure leaves Await as an exception. Rat, further down, does load but has no Health, hence a
  // conversion error and not a missing object.
  EXPECT_THROW(engine.Await(Flat::MakeAsyncAwaitable("Cat", {}, false)), MissingObjectError);
  EXPECT_THROW(engine.Await(Flat::MakeInstantiateAsyncAwaitable("Cat", {})), Error);
  EXPECT_THROW(engine.Await(Flat::MakeComponentAsyncAwaitable<Health>("Rat", {}, false)), ConversionException);
}

TEST_F(Facade, LoadsGiveTheAssetOrNothing) {
  EXPECT_EQ(Flat::LoadAsset<assets::TextAsset>("notes.txt")->Text(), "hello");
  EXPECT_EQ(Flat::LoadAssetComponent<Health>("Bat")->points, 3);
  EXPECT_FALSE(Flat::LoadAsset<SceneObject>("Cat"));
  AssetManager::ObjectHandle<SceneObject> owl;
  // The result tells whether the asset is there already. Owl has not been loaded, but Bat was by a
  // call above, so its component can be read without running a frame.
  EXPECT_FALSE(Flat::LoadAssetAsync<SceneObject>("Owl", owl));
  AssetManager::ComponentHandle<Health> health;
  EXPECT_TRUE(Flat::LoadAssetComponentAsync<Health>("Bat", health));
  EXPECT_EQ(health.Result()->points, 3);
  EXPECT_THAT(engine.Console().Infos(), IsEmpty());
}

TEST_F(Facade, PackagedFilesAreReadAtOnceOrLogged) {
  io::ReplaceFile(folder / "level.txt", "\xEF\xBB\xBFline one\nline two");
  const auto bytes = Flat::ByteFromStreamingAsset((folder / "level.txt").string());
  ASSERT_TRUE(bytes);
  // Three bytes of byte order mark and 8 + 1 + 8 of text make 20. The raw bytes keep the mark,
  // while the reader drops it, as the first line shows.
  EXPECT_EQ(bytes->size(), 20u);
  auto reader = Flat::StringReaderFromStreamingAsset((folder / "level.txt").string());
  std::string line;
  std::getline(*reader, line);
  EXPECT_EQ(line, "line one");

  EXPECT_FALSE(Flat::ByteFromStreamingAsset((folder / "none.txt").string()));
  EXPECT_FALSE(Flat::StringReaderFromStreamingAsset((folder / "none.txt").string()));
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("none.txt"), HasSubstr("none.txt")));
}

TEST_F(Facade, ForEachLogsAMissingPartAndThenFails) {
  std::vector<int> numbers{1, 2, 3};
  std::vector<int> seen;
  ExtensionMethods::ForEach(&numbers, [&](int number) { seen.push_back(number); });
  EXPECT_THAT(seen, ElementsAre(1, 2, 3));

  const std::function<void(int)> none;
  std::vector<int> empty;
  // A missing action is logged even here, but an empty list never calls it, so nothing is thrown.
  // This call logs one error, the next one, and the last two, for the list and the action: 4 in
  // all.
  ExtensionMethods::ForEach(&empty, none);
  EXPECT_THROW(ExtensionMethods::ForEach(&numbers, none), NullReferenceError);
  EXPECT_THROW(ExtensionMethods::ForEach(static_cast<std::vector<int>*>(nullptr), none), NullReferenceError);
  EXPECT_EQ(engine.Console().Errors().size(), 4u);
}

}  // namespace
}  // namespace brinnet::AssetManagement::test
