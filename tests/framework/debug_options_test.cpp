#include "orvalis/framework/debug/debug_options.h"

#include <gmock/gmock.h>

#include <map>

#include "orvalis/base/text/format.h"
#include "orvalis/framework/messenger.h"
#include "orvalis/platform/device/preferences.h"
#include "tests/support/test_engine.h"

namespace brinnet {
namespace {

using namespace Orvalis;
using testing::ElementsAre;

using D = DebugOptions;

class DebugPanel : public testing::Test {
 protected:
  DebugPanel() {
    D::Register(panel);
    Messenger<D::CheatCMD>::AddListener(MessageDef::MSG_GMCheat, [this](D::CheatCMD cmd) { Hear("cheat", cmd); });
    Messenger<D::BattleCMD>::AddListener(MessageDef::MSG_GMBattle, [this](D::BattleCMD cmd) { Hear("battle", cmd); });
    Messenger<std::string>::AddListener(MessageDef::MSG_GMSpawnItem,
                                        [this](const std::string& path) { Hear("item", path); });
    Messenger<std::string>::AddListener(MessageDef::MSG_GMSpawnAI,
                                        [this](const std::string& path) { Hear("ai", path); });
    Messenger<std::int32_t>::AddListener(MessageDef::MSG_GMSpawnPassive,
                                         [this](std::int32_t type) { Hear("passive", type); });
    Messenger<>::AddListener(MessageDef::MSG_GMPostMail, [this] { Hear("mail", ""); });
  }

  void Hear(const std::string& kind, const auto& payload) {
    ++counts[kind];
    last = kind + " " + text::ToText(payload);
  }

  std::string Press(std::string_view category, std::string_view label) {
    last.clear();
    EXPECT_TRUE(panel.Press(category, label)) << label;
    return last;
  }

  test::TestEngine engine;
  options::OptionPanel& panel = options::OptionPanel::Current();
  std::map<std::string, int> counts;
  std::string last;
};

TEST_F(DebugPanel, EveryButtonSendsItsPayloadToTypedListeners) {
  ASSERT_EQ(panel.Listed().size(), 365u);
  for (const options::Option* option : panel.Listed()) option->Press();
  EXPECT_EQ(counts, (std::map<std::string, int>{
                        {"ai", 25}, {"battle", 7}, {"cheat", 55}, {"item", 241}, {"mail", 1}, {"passive", 33}}));

  EXPECT_EQ(Press(D::PassiveSkillCategory, "升级！"), "cheat LevelUp");
  EXPECT_EQ(Press(D::BattleCategory, "对手 L2"), "battle AddEnemy2");
  EXPECT_EQ(Press(D::EmailCategory, "邮件"), "mail ");
  EXPECT_EQ(Press(D::PassiveSkillCategory, "SuperFasterRecoil"), "passive 40");
  EXPECT_EQ(Press(D::PistolCategory, "PistolNormal4"), "item weapon.pistol.pistol_normal.3");
  EXPECT_EQ(Press(D::LaserCategory, "PistolLaser8"), "item weapon.shortgun.shortgun_normal-6.1");
  EXPECT_EQ(Press(D::ChestCategory, "chest_boss"), "item item.chest_03");
  EXPECT_EQ(Press(D::WeaponUnitCategory, "unit028"), "item weapon.unit.28");
  EXPECT_EQ(Press(D::GrenadeLauncherCategory, "24.榴弹枪"), "item weapon.rpg.grenade_launcher.1");
  EXPECT_EQ(Press(D::CheatsRestoreCategory, "慢慢慢"), "cheat SpeedDown");
  EXPECT_TRUE(D::Invoke("SubstractSpeedRate"));
  EXPECT_FALSE(D::Invoke("Nothing"));
}

TEST_F(DebugPanel, CategoriesSortBytewiseAndKeyedButtonsComeFirst) {
  const auto categories = panel.Categories();
  EXPECT_THAT(std::vector(categories.begin(), categories.begin() + 4),
              ElementsAre("00.加速游戏进程", "00.在服务器上打印debug信息", "001.客户端Debug", "01.恢复"));
  EXPECT_EQ(categories.size(), 41u);
  const auto listed = panel.Listed();
  const auto restore = std::ranges::find(listed, std::string("01.恢复"), &options::Option::Category);
  EXPECT_EQ((*restore)->Label, "Hotfix远程");
  EXPECT_EQ((*(restore + 1))->Label, "Hotfix本地");
  EXPECT_EQ((*(restore + 2))->Label, "炸服");
}

TEST_F(DebugPanel, ThreeButtonsActOnTheStoredPreferences) {
  Press(D::CheatsRestoreCategory, "Hotfix远程");
  EXPECT_FALSE(preferences::Has("brinnet_hotfix_local")) << "removing an absent key is harmless";
  Press(D::CheatsRestoreCategory, "Hotfix本地");
  EXPECT_EQ(preferences::GetString("brinnet_hotfix_local"), "local");
  Press(D::CheatsRestoreCategory, "Hotfix远程");
  EXPECT_FALSE(preferences::Has("brinnet_hotfix_local"));

  preferences::SetInt("MaxCacheAge", 3);
  preferences::SetString("LocalCheckThresholdTag", "x");
  Press(D::DebugClient, "清理客户端缓存");
  EXPECT_FALSE(preferences::Has("MaxCacheAge") || preferences::Has("LocalCheckThresholdTag"));
  engine.Restart();
  EXPECT_FALSE(preferences::Has("MaxCacheAge")) << "also on the disk";
}

}  // namespace
}  // namespace brinnet
