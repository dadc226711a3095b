#include "orvalis/common/tables/dict_serialize_util.h"

#include <gtest/gtest.h>

#include "orvalis/base/text/ordered_map.h"
#include "orvalis/platform/device/device.h"
#include "tests/support/test_engine.h"

namespace HostCommon::Utils::DictSerializer {
namespace {

using namespace Orvalis;

ORVALIS_ENUM(Slot, std::int32_t, C = 3, A = 1, B = 2);

struct Item {
  std::string Title;

  static constexpr auto kFields = std::tuple{json::Field("Title", &Item::Title)};
  [[maybe_unused]] static constexpr auto kAnnotations = std::tuple{
      std::pair{&Item::Title, NameAttribute{}}, std::pair{&Item::Title, ResourceFieldAttribute{typeid(int)}}};
};

using Items = std::map<int, Item>;

class DataTables : public testing::Test {
 protected:
  static DictSerializeUtil& Store() { return DictSerializeUtil::Instance(); }

  test::TestEngine engine;
  const std::filesystem::path file = device::DataFolder() / "DictDatas/Items.json";
};

TEST_F(DataTables, AreNamedForTheirInnermostValue) {
  EXPECT_EQ((Store().GetFilePath<OrderedMap<std::string, std::map<int, std::shared_ptr<Item>>>>()), file);
  EXPECT_EQ((Store().GetFilePath<std::map<int, std::string>>().filename()), "Strings.json");
  EXPECT_EQ(Store().GetFilePath<Item>().filename(), "Item.json");
  EXPECT_TRUE(is_directory(file.parent_path()));
}

TEST_F(DataTables, AreEditedInPlaceAndOutliveARestartOnceSaved) {
  Store().Save<Items>();
  EXPECT_FALSE(exists(file));

  Store().GetData<Items>()->emplace(7, Item{"Axe"});
  Store().Save<Items>();
  EXPECT_EQ(io::ReadTextFile(file), R"({"7":{"Title":"Axe"}})");

  Store().SetData(std::make_shared<Items>(Items{{8, {"Bow"}}}));
  Store().Save<Items>(true, engine.DataFolder() / "copy.json");
  EXPECT_EQ(io::ReadTextFile(engine.DataFolder() / "copy.json"), "{\n  \"8\": {\n    \"Title\": \"Bow\"\n  }\n}");

  engine.Restart();
  EXPECT_EQ(Store().GetData<Items>()->at(7).Title, "Axe");
}

TEST_F(DataTables, AreReloadedOnlyWhenForcedAndSurviveADamagedFile) {
  io::ReplaceFile(file, "\xEF\xBB\xBF{\"1\": {}}");
  const auto cached = Store().GetData<Items>();
  EXPECT_EQ(cached->size(), 1u);

  io::ReplaceFile(file, R"({"2": {}, "3": [)");
  EXPECT_THROW(Store().GetData<Items>(true), json::Error);
  EXPECT_EQ(Store().GetData<Items>(), cached);

  for (const char* nothing : {"", "null"}) {
    io::ReplaceFile(file, nothing);
    EXPECT_TRUE(Store().GetData<Items>(true)->empty());
  }
}

TEST_F(DataTables, ProposeNewKeys) {
  EXPECT_EQ(Store().CreateKeyInstacne(std::map<std::string, int>{{"a", 0}, {"b", 0}, {"c", 0}}), "NewKey_4");
  EXPECT_EQ(Store().CreateKeyInstacne(Items{{1, {}}, {2, {}}, {3, {}}}), 10004);
  EXPECT_EQ(Store().CreateKeyInstacne(std::map<float, int>{}), 10001.0f);

  std::map<Slot, Item> slots{{Slot::A, {}}};
  for (const Slot next : {Slot::B, Slot::C}) {
    EXPECT_EQ(Store().CreateKeyInstacne(slots), next);
    slots[next] = Store().CreateInstacne<Item>();
  }
  EXPECT_EQ(Store().CreateKeyInstacne(slots), std::nullopt);
}

}  // namespace
}  // namespace HostCommon::Utils::DictSerializer
