/*
 * Checks that data tables are loaded by name once and then kept, and that a sprite list answers
 * any index as long as it has a sprite to fall back on.
 */
#include "orvalis/framework/assets/excel_data_manager.h"
#include "orvalis/framework/assets/sprite_list.h"
#include "orvalis/platform/assets/data_asset.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/ui/graphics/internal/sprite_file.h"
#include "tests/framework/asset_fixture.h"

namespace brinnet::AssetManagement::test {
namespace {

using namespace Orvalis;
using testing::ElementsAre;

using DataTables = Assets;

TEST_F(DataTables, ATableLoadsOnceAndAMissingOneStaysMissing) {
  // Serves here as a record of the loads that were started.
  Orvalis::test::HeldLoads held(engine.Runtime());
  ExcelDataManager& tables = ExcelDataManager::Instance();
  const auto items = tables.GetData<ItemTable>("Items");
  ASSERT_TRUE(items);
  EXPECT_THAT(items->names, ElementsAre("sword", "shield"));
  EXPECT_EQ(tables.GetData<ItemTable>("Items"), items);
  EXPECT_FALSE(tables.GetData<ItemTable>("Weapons"));
  EXPECT_FALSE(tables.GetData<ItemTable>("Weapons"));
  EXPECT_THROW(tables.GetData<SpriteList>("Items"), InvalidCastError);
  // Five requests, two loads: the missing table is remembered as missing, and asking for Items as
  // the wrong type throws without loading it again.
  EXPECT_THAT(held.Started(), ElementsAre("ExcelAssets/Items.asset", "ExcelAssets/Weapons.asset"));
}

TEST_F(DataTables, ASpriteListAnswersEveryIndex) {
  const auto icons = ExcelDataManager::Instance().GetData<SpriteList>("Icons");
  const auto close = assets::LoadResource<ui::Sprite>("Icons/close");
  ASSERT_TRUE(close);
  EXPECT_EQ((*icons)[1], assets::LoadResource<ui::Sprite>("Icons/eye"));
  // Even the largest index gets the sprite of index 0 instead of an error. An empty list has no
  // such sprite and throws.
  for (const std::uint32_t index : {0u, 2u, 5u, 0xFFFFFFFFu}) EXPECT_EQ(icons->GetSprite(index), close) << index;
  EXPECT_THROW(SpriteList().GetSprite(0), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace brinnet::AssetManagement::test
