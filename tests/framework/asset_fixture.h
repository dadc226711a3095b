#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "orvalis/framework/assets/asset_manager.h"
#include "orvalis/framework/assets/pool_object.h"
#include "orvalis/platform/register.h"
#include "orvalis/platform/scene/component_registry.h"
#include "tests/support/test_content.h"
#include "tests/support/test_engine.h"

namespace brinnet::AssetManagement::test {

/// A component that the templates carry, and that notes its end.
struct Health : Orvalis::Component {
  int points = 0;
  static constexpr auto kFields = std::tuple{Orvalis::json::Field("points", &Health::points)};

  static std::vector<std::string>& Ended() {
    static std::vector<std::string> ended;
    return ended;
  }

  void OnDestroy() override { Ended().push_back(Object().Name()); }
};

/// A data table of the game's.
struct ItemTable {
  std::vector<std::string> names;
  static constexpr auto kFields = std::tuple{Orvalis::json::Field("names", &ItemTable::names)};
};

/// A pooled component that notes what its pool object tells it.
struct Mood : Pooling::PoolBehaviour {
  std::vector<std::string> heard;

 private:
  void OnAwakeFromPool() override { heard.push_back("awake"); }
  void OnReturnToPool() override { heard.push_back("return"); }
};

/// Content of a few enemies: "Bat" (a GUID, labels "enemy" and "flying", a `Health`), "Rat" (label "enemy", no
/// component), "Owl" (label "flying", at a pose of its own), "Golem" (with state to pool: `Health`, `Mood`, a
/// collider, a renderer that is off, a sprite renderer, a rigid body, a sound, and children "Eye" with particles and
/// "Spare", inactive with a sound that is off), "Moth" (label "flying", no GUID), the data tables
/// "ExcelAssets/Items.asset" (an `ItemTable`) and "ExcelAssets/Icons.asset" (a `SpriteList`), and the text "notes.txt".
class Assets : public testing::Test {
 public:
  static constexpr char kBatGuid[] = "0f8fad5bd9cb469fa16570867728950e";

 protected:
  Assets() {
    Health::Ended().clear();
    Orvalis::ComponentRegistry::Current().Register<Health>("Health");
    Orvalis::ComponentRegistry::Current().Register<Mood>("Mood");
    Orvalis::RegisterPlatform();
    Orvalis::assets::SetContentFolder(Orvalis::test::PackFiles(
        folder / "app",
        {{"Enemies/Bat.template.json", R"({"Health": {"points": 3}, "children": [{"name": "Wing"}]})"},
         {"Enemies/Rat.template.json", "{}"},
         {"Enemies/Owl.template.json", R"({"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2})"},
         {"Enemies/Golem.template.json", R"({"Health": {"points": 9}, "Collider": {}, "Renderer": {"enabled": false},
            "SpriteRenderer": {}, "RigidBody": {"kinematic": false}, "AudioSource": {}, "Mood": {},
            "children": [{"name": "Eye", "ParticleSystem": {}}, {"name": "Spare", "active": false,
                          "AudioSource": {"enabled": false}}]})"},
         {"Enemies/Moth.template.json", "{}"},
         {"ExcelAssets/Items.asset.json", R"({"$type": "ItemTable", "names": ["sword", "shield"]})"},
         {"ExcelAssets/Icons.asset.json", R"({"$type": "SpriteList", "sprites": ["Icons/close", "Icons/eye"]})"},
         {"notes.txt", "hello"},
         {"content.json", R"({"rules": [
            {"path": "Enemies/", "labels": ["enemy"], "bundle": "enemies"},
            {"path": "Enemies/Bat.template.json", "address": "Bat", "guid": "0f8fad5bd9cb469fa16570867728950e",
             "labels": ["flying"]},
            {"path": "Enemies/Rat.template.json", "address": "Rat", "guid": "1f8fad5bd9cb469fa16570867728950e"},
            {"path": "Enemies/Owl.template.json", "address": "Owl", "guid": "2f8fad5bd9cb469fa16570867728950e",
             "labels": ["flying"]},
            {"path": "Enemies/Golem.template.json", "address": "Golem", "guid": "3f8fad5bd9cb469fa16570867728950e"},
            {"path": "Enemies/Moth.template.json", "address": "Moth", "guid": "", "labels": ["flying"]},
            {"path": "notes.txt", "address": "notes.txt"}]})"}}));
  }

  Orvalis::test::TempFolder folder;
  Orvalis::test::TestEngine engine;
};

}  // namespace brinnet::AssetManagement::test
