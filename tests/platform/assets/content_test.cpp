/*
 * Packs a small content folder for each test and loads from it through the catalog, which turns an
 * address, a label or a guid into an asset inside a bundle. Loads are asynchronous: a handle is
 * taken first, engine frames or a blocking wait finish it, and a failure is read from the handle
 * instead of being caught. Further tests add a second catalog, break files on disk or switch
 * scenes, and check what stays in place.
 */
#include "orvalis/platform/assets/content/content.h"

#include <gmock/gmock.h>

#include "orvalis/base/io/file.h"
#include "orvalis/platform/assets/content/asset_reference.h"
#include "orvalis/platform/assets/data_asset.h"
#include "orvalis/platform/scene/component_registry.h"
#include "tests/support/test_content.h"
#include "tests/support/test_engine.h"

namespace Orvalis::assets {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// The catalog's form of the guid is 32 plain lowercase digits. The wave names the same one in
// capitals and with dashes, so RuntimeKey has to lead from that form to this asset.
constexpr char kBatGuid[] = "0f8fad5bd9cb469fa16570867728950e";

struct Wave {
  AssetReferenceTo<SceneObject> Enemy;
  static constexpr auto kFields = std::tuple{json::Field("enemy", &Wave::Enemy)};
};

// Keeps its object when the scene changes, which lets a test tell objects that survive from those
// that go.
struct Keeper : Component {
  Handle<SceneObject> Friend;
  static constexpr auto kFields = std::tuple{json::Field("friend", &Keeper::Friend)};

  void OnWake() override { Object().KeepAcrossScenes(); }
};

class Content : public testing::Test {
 protected:
  Content() {
    ComponentRegistry::Current().Register<Keeper>("Keeper");
    // Bat falls under the first two rules and so gets the label and bundle of one and the address
    // and guid of the other. Files without an address of their own are reached by their path
    // without ".json", such as "Enemies/Rat.template".
    SetContentFolder(test::PackFiles(
        folder / "app",
        {{"Enemies/Bat.template.json", R"({"children": [{"name": "Wing"}]})"},
         {"Enemies/Rat.template.json", "{}"},
         {"Broken.template.json", R"({"children": [{"name": "Leg", "Unknown": {}}]})"},
         {"Rooted.template.json", R"({"Keeper": {}})"},
         {"Title.template.json", R"({"children": [{"name": "Hub", "Keeper": {"friend": "/Menu"}}, {"name": "Menu"}]})"},
         {"wave.asset.json", R"({"$type": "Wave", "enemy": "0F8FAD5B-D9CB-469F-A165-70867728950E"})"},
         {"news.txt", "old"},
         {"content.json", R"({"rules": [
            {"path": "Enemies/", "labels": ["enemy"], "bundle": "enemies"},
            {"path": "Enemies/Bat.template.json", "address": "Bat", "guid": "0f8fad5bd9cb469fa16570867728950e"},
            {"path": "Title.template.json", "address": "Start"}]})"}}));
  }

  std::vector<std::string> Addresses(const std::string& label) {
    std::vector<std::string> addresses;
    for (const Location& location : LoadLocations(label).Wait()) addresses.push_back(location.Address);
    return addresses;
  }

  std::string FailureOf(const AnyLoadHandle& load) {
    // A load may not fail at the call itself; the error must arrive later.
    EXPECT_FALSE(load.IsDone());
    engine.Await(load.AsTask());
    EXPECT_EQ(load.Status(), LoadStatus::Failed);
    return load.ErrorText();
  }

  test::TempFolder folder;
  test::TestEngine engine;
};

TEST_F(Content, AllKeysShareOneAssetUntilItsLastLoadIsReleased) {
  const auto wave = LoadAsset<Wave>("wave.asset");
  const auto byGuid = LoadAsset<SceneObject>(wave.Wait()->Enemy.RuntimeKey());
  const auto untyped = LoadAsset("Bat");
  engine.Frame();
  const auto bat = byGuid.Result();
  const auto clone = Instantiate(bat);
  EXPECT_EQ(untyped.Result()->As<SceneObject>(), bat);
  EXPECT_EQ(byGuid.LoadedAsset(), untyped.Result());

  // Holds the shared asset before the two finished loads let go, so their releases do not free it.
  const auto stillLoading = LoadAsset<SceneObject>("enemy");
  byGuid.Release();
  untyped.Release();
  EXPECT_EQ(stillLoading.Wait(), bat);
  EXPECT_TRUE(bat);

  // A load given up before it finished must not keep the asset alive. Once stillLoading goes too,
  // only the wave's load is left, hence the count of 1.
  const auto givenUp = LoadAsset("Bat");
  givenUp.Release();
  stillLoading.Release();
  EXPECT_FALSE(bat);
  EXPECT_TRUE(clone->Find("Wing"));
  EXPECT_EQ(UnreleasedLoadCount(), 1u);

  const auto again = LoadAsset<SceneObject>("Bat").Wait();
  engine.Frames(2);
  EXPECT_TRUE(again) << "dropping a handle releases nothing";
}

TEST_F(Content, ALabelLeadsThroughTheCatalogToTheGuidsOfItsAssets) {
  const auto locations = engine.Await(LoadLocations("enemy").AsTask());
  const auto catalog = Catalogs().at(0);

  ASSERT_EQ(locations.size(), 2u);
  EXPECT_THAT(catalog->Keys(), testing::IsSupersetOf({"Bat", kBatGuid, "enemy"}));
  EXPECT_EQ(catalog->Locate(kBatGuid)[0].InternalId(), locations[0].InternalId());
  EXPECT_NE(locations[0].InternalId(), locations[1].InternalId());
  EXPECT_THAT(Addresses("unknown"), ElementsAre());
  EXPECT_FALSE(AssetReference("Bat").IsValid());
}

TEST_F(Content, EveryFailureComesThroughTheHandleAndSaysWhy) {
  // Cuts the bundle before a load has opened it. It holds only the assets under Enemies/, so the
  // first three loads below fail for reasons of their own.
  std::filesystem::resize_file(ContentFolder() / "enemies.bundle", 20);

  EXPECT_THAT(FailureOf(LoadAsset("Cat")), HasSubstr("\"Cat\""));
  EXPECT_THAT(FailureOf(LoadAsset<SceneObject>("news.txt")), HasSubstr("another type"));
  EXPECT_THAT(FailureOf(LoadAsset<SceneObject>("Broken.template")), HasSubstr("Broken/Leg"));
  EXPECT_THAT(FailureOf(LoadAsset("Bat")), AllOf(HasSubstr("enemies.bundle"), HasSubstr("cut short")));
}

TEST_F(Content, ALaterCatalogOverridesAnEarlierOne) {
  const auto patch = test::PackFiles(folder / "patch", {{"news.txt", "new"},
                                                        {"Bat.template.json", R"({"name": "New bat"})"},
                                                        {"Owl.template.json", "{}"},
                                                        {"content.json", R"({"rules": [
      {"path": "Bat.template.json", "address": "Bat", "labels": ["enemy"]},
      {"path": "Owl.template.json", "labels": ["enemy"]}]})"}});
  const auto before = LoadAsset<TextAsset>("news.txt");
  before.Wait();

  engine.Await(LoadCatalog(patch / "catalog.json").AsTask());
  EXPECT_EQ(before.Result()->Text(), "old");
  EXPECT_EQ(LoadAsset<TextAsset>("news.txt").Wait()->Text(), "new");
  // The patch's rules name no guid, yet the one from the first catalog must lead to the asset that
  // now has the address "Bat".
  EXPECT_EQ(LoadAsset<SceneObject>(kBatGuid).Wait()->Name(), "New bat");
  // The later catalog's assets come first, and the old Bat is left out because its address is
  // taken.
  EXPECT_THAT(Addresses("enemy"), ElementsAre("Bat", "Owl.template", "Enemies/Rat.template"));

  // The added "." spells the same file differently, so the catalog is not added a third time but
  // moves to the end, and its text wins again.
  LoadCatalog(ContentFolder() / "." / "catalog.json").Wait();
  EXPECT_EQ(Catalogs().size(), 2u);
  EXPECT_EQ(LoadAsset<TextAsset>("news.txt").Wait()->Text(), "old");
}

TEST_F(Content, ABadCatalogChangesNothing) {
  EXPECT_THAT(FailureOf(LoadCatalog(folder / "bad.json")), HasSubstr("bad.json"));
  for (const std::string_view text : {
           "",
           "{",
           R"({"version": 2, "assets": []})",
           R"({"version": 1, "assets": [{"address": "news.txt"}]})",
           R"({"version": 1, "assets": [{"address": "", "labels": ["a"], "bundle": "a.bundle"}]})",
           R"({"version": 1, "assets": [{"address": "news.txt", "bundle": "../a.bundle"}]})",
       }) {
    io::ReplaceFile(folder / "bad.json", text);
    EXPECT_THAT(FailureOf(LoadCatalog(folder / "bad.json")), HasSubstr("bad.json")) << text;
  }
  // A folder that cannot be loaded is reported on the console and leaves the present catalogs as
  // they were.
  SetContentFolder(folder / "nowhere");

  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("nowhere")));
  EXPECT_EQ(LoadAsset<TextAsset>("news.txt").Wait()->Text(), "old");
}

TEST_F(Content, ReadsNoBundleThroughALinkThatLeadsOutOfItsFolder) {
  namespace fs = std::filesystem;
  const fs::path bundle = ContentFolder() / "enemies.bundle";
  fs::create_directories(folder / "outside");
  fs::rename(bundle, folder / "outside/enemies.bundle");
  fs::create_symlink(folder / "outside/enemies.bundle", bundle);
  EXPECT_THAT(FailureOf(LoadAsset("Enemies/Rat.template")), HasSubstr("outside its folder"));

  io::ReplaceFile(folder / "patch/catalog.json",
                  R"({"version": 1, "assets": [{"address": "Bat", "bundle": "out/enemies.bundle"}]})");
  // Here the bundle itself is a plain file, and a folder on the way to it is the link.
  fs::create_directory_symlink(folder / "outside", folder / "patch/out");
  LoadCatalog(folder / "patch/catalog.json").Wait();
  EXPECT_THAT(FailureOf(LoadAsset("Bat")), HasSubstr("outside its folder"));

  fs::remove(bundle);
  fs::create_directories(ContentFolder() / "kept");
  fs::rename(folder / "outside/enemies.bundle", ContentFolder() / "kept/enemies.bundle");
  // A relative target is resolved from the folder that holds the link, so this one stays within
  // the content folder.
  fs::create_symlink("kept/enemies.bundle", bundle);
  EXPECT_TRUE(LoadAsset("Enemies/Rat.template").Wait()) << "a link that stays inside is followed";
}

TEST_F(Content, ASceneReplacesThePresentOneOnlyWhenItHasLoaded) {
  engine->Start("Launch");
  const auto launcher = SceneObject::Create("Launcher");
  // In turn: an unknown key, an asset that is no template, a child with an unknown component, and
  // a component on the template's root. The launcher must outlive them all.
  for (const std::string key : {"Nowhere", "news.txt", "Broken.template", "Rooted.template"}) {
    EXPECT_THAT(FailureOf(LoadScene(key)), HasSubstr(key));
  }
  const auto load = LoadScene("Start");
  EXPECT_TRUE(launcher);

  engine.Frame();
  EXPECT_EQ(load.Result(), "Start");
  EXPECT_EQ(engine->SceneName(), "Start");
  EXPECT_FALSE(launcher);
  const auto hub = engine->Find("/Hub");
  const auto menu = engine->Find("/Menu");
  // The template's children become the roots; the template's own root does not appear.
  EXPECT_THAT(engine->Roots(), ElementsAre(hub, menu));
  EXPECT_EQ(hub->GetComponent<Keeper>()->Friend, menu);

  LoadScene("Bat").Wait();
  // Hub was kept by its component when Start gave way, while Menu is gone.
  EXPECT_THAT(engine->Roots(), ElementsAre(hub, engine->Find("/Wing")));
}

}  // namespace
}  // namespace Orvalis::assets
