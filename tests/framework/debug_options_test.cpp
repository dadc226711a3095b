/*
 * Tests the debug panel's buttons, which are read from an options file and send typed messages,
 * spawn paths or preference changes when pressed. DebugPanel registers the library's own file and
 * listens to every message kind the buttons use, so a press can be compared with what was heard.
 * GamesOptionsFile puts a file of its own at the same resource path, which takes the place of the
 * library's, and checks both a good file and the errors of bad ones. The pattern table above the
 * fixtures ties a category to the form of its spawn paths.
 */
#include "orvalis/framework/debug/debug_options.h"

#include <gmock/gmock.h>

#include <list>
#include <map>
#include <regex>
#include <set>

#include "orvalis/base/io/file.h"
#include "orvalis/base/text/format.h"
#include "orvalis/framework/messenger.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/device/preferences.h"
#include "tests/support/test_engine.h"

namespace brinnet {
namespace {

using namespace Orvalis;
using testing::ElementsAre;
using testing::HasSubstr;

using D = DebugOptions;

// What each category's spawn paths look like: a class and a kind, with a series where the kind has several, and a
// number; or a family and a number or a name.
const std::map<std::string_view, std::string> kPathPatterns = {
    {D::WeaponUnitCategory, R"(weapon\.unit\.\d+)"},
    {D::PistolCategory, R"(weapon\.pistol\.pistol_normal\.\d+)"},
    {D::SlowPistolCategory, R"(weapon\.pistol\.pistol_decelerate\.\d+)"},
    {D::LaserCategory, R"(weapon\.pistol\.pistol_laser\.\d+)"},
    {D::BubbleCategory, R"(weapon\.pistol\.pistol_bubble\.\d+)"},
    {D::AutoCategory, R"(weapon\.pistol\.pistol_auto\.\d+)"},
    {D::ChargeCategory, R"(weapon\.pistol\.pistol_charge\.\d+)"},
    {D::RifleCategory, R"(weapon\.rifle\.rifle_normal-\d+\.\d+)"},
    {D::LaserRifleCategory, R"(weapon\.rifle\.rifle_laser\.\d+)"},
    {D::AutoRifleCategory, R"(weapon\.rifle\.rifle_auto\.\d+)"},
    {D::SniperCategory, R"(weapon\.rifle\.rifle_sniper\.\d+)"},
    {D::MicroSmgCategory, R"(weapon\.smg\.smg_micro\.\d+)"},
    {D::SmgCategory, R"(weapon\.smg\.(smg_normal|gatling)\.\d+)"},
    {D::ShortGunCategory, R"(weapon\.shortgun\.shortgun_normal\.\d+)"},
    {D::WandCategory, R"(weapon\.wand\.wand_normal\.\d+)"},
    {D::GuitarCategory, R"(weapon\.wand\.wand_special\.\d+)"},
    {D::MeleeCategory,
     R"(weapon\.melee\.melee_(normal|bullet_hell-\d+|heavy|sword_heavy|double_knife|long_handled|tachi)\.\d+)"},
    {D::GrenadeCategory, R"(weapon\.grenade\.grenade_(normal|hole|heal)\.\d+)"},
    {D::RPGCategory, R"(weapon\.rpg\.rpg_normal\.\d+)"},
    {D::GrenadeLauncherCategory, R"(weapon\.rpg\.grenade_launcher\.\d+)"},
    {D::BowCategory, R"(weapon\.bow\.bow_normal\.\d+)"},
    {D::PotionCategory, R"(potion\.\d+)"},
    {D::ChestCategory, R"(item\.chest_[a-z0-9_]+)"},
    {D::ExtraItemCategory, R"(extraItem\.\d+)"},
    {D::ArmorCategory, R"(armor\.\d+)"},
    {D::BioCategory, R"(monster\.[a-z_]+)"},
    {D::GoblinCategory, R"(monster\.goblin(_[a-z]+)?)"},
    {D::KnightCategory, R"(monster\.knight(_[a-z]+)?)"},
    {D::SnowCategory, R"(monster\.[a-z_]+)"},
};

// Registers the buttons once per test and turns whatever they send into one line of text in last
// and a tally in counts.
class DebugPanel : public testing::Test {
 protected:
  DebugPanel() {
    D::Register(panel);
    // A listener is typed by its payload, so a button that sent another type would not be heard
    // here and would show up as silent or miscounted.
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

  // Stores kind, a space and the payload. A kind holds no space, so the first space separates the
  // two even when the payload is empty, as with "mail ".
  void Hear(const std::string& kind, const auto& payload) {
    ++counts[kind];
    last = kind + " " + text::ToText(payload);
  }

  std::string Press(std::string_view category, std::string_view label) {
    // Cleared first, so a button that sends nothing yields an empty text and not the previous
    // button's message.
    last.clear();
    EXPECT_TRUE(panel.Press(category, label)) << label;
    return last;
  }

  // Has to stand before panel: members are initialised in this order, and the current panel needs
  // a running engine.
  test::TestEngine engine;
  options::OptionPanel& panel = options::OptionPanel::Current();
  std::map<std::string, int> counts;
  std::string last;
};

TEST_F(DebugPanel, EveryButtonSendsItsPayloadToTypedListeners) {
  // 25 + 7 + 55 + 241 + 1 + 33 = 362 buttons send a message, and 3 act on the preferences: 365.
  ASSERT_EQ(panel.Listed().size(), 365u);
  std::map<std::string, std::set<std::string>> heard;  // Kind, then each payload.
  std::map<std::string, std::string> spawned;          // Label, then path.
  std::vector<std::string> offPattern, silent;
  for (const options::Option* option : panel.Listed()) {
    last.clear();
    option->Press();
    const auto space = last.find(' ');
    // No space means that no listener was called during this press.
    if (space == std::string::npos) {
      silent.push_back(option->Label);
      continue;
    }
    const std::string kind = last.substr(0, space), payload = last.substr(space + 1);
    heard[kind].insert(payload);
    if (kind != "item" && kind != "ai") continue;
    spawned[option->Label] = payload;
    const auto pattern = kPathPatterns.find(option->Category);
    // Stops the test here, since the next line reads through the iterator. A new category that
    // spawns something needs a pattern of its own.
    ASSERT_NE(pattern, kPathPatterns.end()) << option->Category;
    // The whole path must match. RifleAuto9 sends "weapon.rifle.rifle_auto-2.6", whose series "-2"
    // its category's pattern does not allow, so it lands in this list.
    if (!std::regex_match(payload, std::regex(pattern->second))) offPattern.push_back(option->Label);
  }
  EXPECT_EQ(counts, (std::map<std::string, int>{
                        {"ai", 25}, {"battle", 7}, {"cheat", 55}, {"item", 241}, {"mail", 1}, {"passive", 33}}));
  // Sets drop repeats, so a kind whose distinct count equals its press count has no two buttons
  // with the same payload.
  std::map<std::string, std::size_t> distinct;
  for (const auto& [kind, payloads] : heard) distinct[kind] = payloads.size();
  EXPECT_EQ(distinct, (std::map<std::string, std::size_t>{
                          {"ai", 25}, {"battle", 7}, {"cheat", 55}, {"item", 241}, {"mail", 1}, {"passive", 33}}))
      << "no two buttons send the same";
  EXPECT_THAT(silent, ElementsAre("清理客户端缓存", "Hotfix远程", "Hotfix本地")) << "they act on the preferences";
  EXPECT_THAT(offPattern, testing::UnorderedElementsAre("PistolLaser8", "gatling6", "RifleAuto9", "RifleAuto10",
                                                        "meleeSwordheavy6"));
  // Spells out the five paths off the pattern, and some whose number or name cannot be read from
  // the label: PistolNormal4 sends 3, unit028 sends 28 without the zero, chest_boss sends
  // chest_03.
  for (const auto& [label, path] :
       std::map<std::string, std::string>{{"PistolLaser8", "weapon.shortgun.shortgun_normal-6.1"},
                                          {"gatling6", "weapon.smg.gatling-2.5"},
                                          {"RifleAuto9", "weapon.rifle.rifle_auto-2.6"},
                                          {"RifleAuto10", "weapon.rifle.rifle_auto-2.7"},
                                          {"meleeSwordheavy6", "weapon.melee.melee_stabbing-1.1"},
                                          {"chest_boss", "item.chest_03"},
                                          {"PistolNormal4", "weapon.pistol.pistol_normal.3"},
                                          {"unit028", "weapon.unit.28"},
                                          {"24.榴弹枪", "weapon.rpg.grenade_launcher.1"}}) {
    EXPECT_EQ(spawned[label], path) << label;
  }

  // Commands are heard by their enumerator's name, whereas a passive skill arrives as a bare
  // number.
  EXPECT_EQ(Press(D::PassiveSkillCategory, "升级！"), "cheat LevelUp");
  EXPECT_EQ(Press(D::BattleCategory, "对手 L2"), "battle AddEnemy2");
  EXPECT_EQ(Press(D::EmailCategory, "邮件"), "mail ");
  EXPECT_EQ(Press(D::PassiveSkillCategory, "SuperFasterRecoil"), "passive 40");
  EXPECT_EQ(Press(D::CheatsRestoreCategory, "慢慢慢"), "cheat SpeedDown");
  // Invoke goes by the method's name, not by the label on the button, and returns false for a name
  // it does not know.
  EXPECT_TRUE(D::Invoke("SubstractSpeedRate"));
  EXPECT_FALSE(D::Invoke("Nothing"));
}

TEST_F(DebugPanel, CategoriesSortBytewiseAndKeyedButtonsComeFirst) {
  const auto categories = panel.Categories();
  // Bytes decide, not the numbers: "00." comes before "001" because '.' is less than '1', and
  // "001" before "01." because '0' is less than '1'.
  EXPECT_THAT(std::vector(categories.begin(), categories.begin() + 4),
              ElementsAre("00.加速游戏进程", "00.在服务器上打印debug信息", "001.客户端Debug", "01.恢复"));
  EXPECT_EQ(categories.size(), 41u);
  const auto listed = panel.Listed();
  // Finds the first button of the category; the next two are read by position, which works because
  // Listed() keeps a category's buttons together.
  const auto restore = std::ranges::find(listed, std::string("01.恢复"), &options::Option::Category);
  EXPECT_EQ((*restore)->Label, "Hotfix远程");
  EXPECT_EQ((*(restore + 1))->Label, "Hotfix本地");
  EXPECT_EQ((*(restore + 2))->Label, "炸服");
}

TEST_F(DebugPanel, ThreeButtonsActOnTheStoredPreferences) {
  // Pressed before the key exists, to show that the removal needs no earlier "Hotfix本地".
  Press(D::CheatsRestoreCategory, "Hotfix远程");
  EXPECT_FALSE(preferences::Has("brinnet_hotfix_local")) << "removing an absent key is harmless";
  Press(D::CheatsRestoreCategory, "Hotfix本地");
  EXPECT_EQ(preferences::GetString("brinnet_hotfix_local"), "local");
  Press(D::CheatsRestoreCategory, "Hotfix远程");
  EXPECT_FALSE(preferences::Has("brinnet_hotfix_local"));

  // Both keys are set first, so that their absence after the press is the button's work.
  preferences::SetInt("MaxCacheAge", 3);
  preferences::SetString("LocalCheckThresholdTag", "x");
  Press(D::DebugClient, "清理客户端缓存");
  EXPECT_FALSE(preferences::Has("MaxCacheAge") || preferences::Has("LocalCheckThresholdTag"));
  // Reads the preferences anew after a restart, which shows that the removal was stored and not
  // just made in memory.
  engine.Restart();
  EXPECT_FALSE(preferences::Has("MaxCacheAge")) << "also on the disk";
}

// A game's resources hold a file of the options' path, which hides the library's.
class GamesOptionsFile : public testing::Test {
 protected:
  // Takes the rows as raw JSON text, so a test can also ship a broken file. The restart comes
  // first: it parts the new file from tables and buttons of an earlier call, and the new folder
  // must be added to the runtime that will read it.
  void Ship(const std::string& options) {
    engine.Restart();
    const test::TempFolder& folder = folders.emplace_back();
    std::filesystem::create_directories(folder / "Framework");
    io::ReplaceFile(folder / "Framework/debug_options.asset.json",
                    R"({"$type": "DebugOptionTable", "options": [)" + options + "]}");
    assets::AddResourceRoot(folder.Path());
  }

  // Declared before engine, so destroyed after it: the folders outlast the engine that reads from
  // them. A list also adds a folder without moving those already there.
  std::list<test::TempFolder> folders;
  test::TestEngine engine;
  // Looks the panel up at every use, because Ship() restarts the engine; a reference bound once,
  // as in DebugPanel, would date from before the restart.
  options::OptionPanel& Panel() { return options::OptionPanel::Current(); }
};

TEST_F(GamesOptionsFile, ReplacesTheLibrarysButtons) {
  // The cheat is written "addhp" on purpose: enumerator names are read without regard to case.
  Ship(R"({"method": "Heal", "category": "01.恢复", "cheat": "addhp"},
          {"method": "Loot", "category": "28.宝箱", "label": "开箱", "sortKey": 2, "spawnItem": "item.chest_01"},
          {"method": "Mail", "category": "35.邮件", "does": "PostMail"})");
  D::Register(Panel());
  // Three and not 368: the game's file replaces the library's rows instead of adding to them.
  ASSERT_EQ(Panel().Listed().size(), 3u);
  EXPECT_EQ(Panel().Listed()[0]->Label, "Heal") << "the label is the method's name unless given";
  EXPECT_EQ(Panel().Listed()[1]->Label, "开箱");
  EXPECT_EQ(Panel().Listed()[1]->SortKey, 2);
  EXPECT_TRUE(std::holds_alternative<D::PostMail>(D::Options()[2].Does));
}

TEST_F(GamesOptionsFile, ABadFileNamesItselfAndTheRowAndAddsNoButton) {
  // Pairs the rows with a part of the expected message. Rows are numbered from 0, so a fault in
  // the second is at $.options[1]. A wrong name is reported at its field, the number 999 at its
  // row. A row with no action and a row with two get the same message, as an option does exactly
  // one thing.
  const struct {
    const char* options;
    const char* says;
  } cases[] = {
      {R"({"method": "Heal", "category": "01.恢复", "cheat": "AddHp")", "debug_options.asset.json"},
      {R"({"method": "Heal", "category": "01.恢复", "cheat": "AddHpp"})", "At $.options[0].cheat: "},
      {R"({"method": "Heal", "category": "01.恢复", "cheat": 999})", "At $.options[0]: "},
      {R"({"method": "Heal", "category": "01.恢复", "chaet": "AddHp"})", "At $.options[0]"},
      {R"({"method": "Heal", "category": "01.恢复"})", "At $.options[0]: an option does one thing"},
      {R"({"method": "Heal", "category": "01.恢复", "cheat": "AddHp", "spawnItem": "potion.1"})",
       "At $.options[0]: an option does one thing"},
      {R"({"category": "01.恢复", "cheat": "AddHp"})", "At $.options[0].method: "},
      {R"({"method": "", "category": "01.恢复", "cheat": "AddHp"})", "At $.options[0]: an option needs a method"},
      {R"({"method": "Heal", "category": "01.恢复", "cheat": "AddHp"},
          {"method": "Heal", "category": "01.恢复", "cheat": "Revive"})",
       "At $.options[1]: an earlier option has the same method"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.options);
    // Starts every case with a fresh engine, so the buttons or errors of one case cannot reach the
    // next.
    Ship(bad.options);
    try {
      D::Register(Panel());
      // Reached when Register returns without throwing, which would mean that the bad file was
      // accepted.
      ADD_FAILURE() << "read a bad file";
    } catch (const FormatError& error) {
      EXPECT_THAT(error.what(), HasSubstr("Framework/debug_options.asset.json"));
      EXPECT_THAT(error.what(), HasSubstr(bad.says));
    }
    // Holds for the last case too, whose first row is good: the rows are checked before any button
    // is added, so a bad file leaves no half-filled panel.
    EXPECT_TRUE(Panel().Listed().empty());
  }
}

}  // namespace
}  // namespace brinnet
