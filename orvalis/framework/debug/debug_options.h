#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "orvalis/base/api.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/platform/options/option_panel.h"

namespace brinnet {

/// The developer options: buttons that ask the game logic, through the game messenger, to cheat, steer bots, spawn
/// things or post a mail, and three that act on the stored preferences. Main thread only.
///
/// The buttons are the resource "Framework/debug_options", a data asset whose rows name what each does:
///
///     {"method": "AddHp", "category": "01.恢复", "label": "满血", "cheat": "AddHp"},
///     {"method": "unit028", "category": "05.武器组件", "sortKey": 1, "spawnItem": "weapon.unit.28"}
///
/// with exactly one of "cheat", "battle" (a `BattleCMD`), "passive" (a `Type`), "spawnItem", "spawnAI" and "does"
/// ("PostMail", "ClearPreferences", "HotfixLocal" or "HotfixRemote"). The label is the method's name unless given, and
/// no two rows have the same method. A game's own resources may replace the file.
///
///     MSG_GMSpawnAI, MSG_GMSpawnItem   std::string, the path of what to spawn
///     MSG_GMSpawnPassive               std::int32_t, a `Type`
///     MSG_GMPostMail                   nothing
///     MSG_GMBattle                     `BattleCMD`
///     MSG_GMCheat                      `CheatCMD`
class ORVALIS_API DebugOptions {
 public:
  ORVALIS_NESTED_ENUM(CheatCMD, std::uint16_t, Revive, Suicide, AddHp, AddShield, AddEnergy, ThereIsNoSnoop,
                      IAmImmortal, WhoIsYouDaddy, FaDaCai, ReRollSkill1, ReRollSkill2, ReRollSkill3, ReRollSkill4,
                      ReRollSkill5, BeaconTeleport, SuperFast, RemoveTeammateRobot, RemoveAllRobot, ChangeBulletPoint,
                      EnableManualAiming, AutoPlay, SeeThrough, ResetTutorial, CancelTutorial, Hidename, SelectTeam,
                      FastStart, DelayStart, StartImmediately, RobotSwitch, ReloadLua, LevelUp, BattleServerCrash,
                      DebugSpeedInfo, EnterTutorial, EnterTutorial2, DebugPositionInfo, SpeedUp, SpeedDown,
                      GetGameCurrency, BuyAllHero, UseAllHeroAndSkin, ForceShrink, ForceKillInternet, HpRateUp,
                      HpRateDown, AccelerateItemStoreRefresh, AddSeasonProgress, MinusSeasonProgress, AddSeasonScore,
                      MinusSeasonScore, CompleteDailyMission, ResetDailyMission, TurnOnAI, TurnOffAI);

  ORVALIS_NESTED_ENUM(BattleCMD, std::int32_t, AddFriend, AddEnemy1, AddEnemy2, AddEnemy3, RmRobotFriend, RmRobotEnemy,
                      SendBoradcast);

  /// Passive talents.
  ORVALIS_NESTED_ENUM(Type, std::int32_t, None = 0, ElementAmplifier = 4, Reduce_Skill_CD = 7, Add_Shotgun_Bullet = 10,
                      Add_Max_Hp = 11, Strong_Armor = 12, Add_Max_Armor = 14, Add_Gun_Damage = 16,
                      Add_Sword_Damage = 17, Add_Move_Speed = 18, Add_Crit_Power = 19, Hide = 21, Add_Max_Mp = 22,
                      Damage_Reduce = 23, Laser_Thicken = 25, Sword_Lengthen = 26, Element_Crit = 27,
                      Faster_Recoil = 28, Potion_Adaptation = 29, Add_Fire_Time = 30, Super_Add_Max_Hp = 31,
                      Super_Add_Max_Armor = 33, Super_Add_Gun_Damage = 34, Super_Add_Sword_Damage = 35,
                      Super_Add_Move_Speed = 36, Super_Add_Crit_Power = 37, Super_Add_Max_Mp = 38,
                      Super_Damage_Reduce = 39, Super_Faster_Recoil = 40, Grenade_Specialize = 42,
                      Add_Explosion_Damage = 43, Extra_Unit_Slot = 45, Swordman_Special = 52, Assassin_Special = 53,
                      TypeMax = 54);

  /// Categories of the library's file, for code that opens one.
  static constexpr std::string_view DebugMessageOnServer = "00.在服务器上打印debug信息";
  static constexpr std::string_view DebugClient = "001.客户端Debug";
  static constexpr std::string_view AccelerateGame = "00.加速游戏进程";
  static constexpr std::string_view CheatsRestoreCategory = "01.恢复";
  static constexpr std::string_view CheatsModeCategory = "02.模式选择";
  static constexpr std::string_view CheatsOperationCategory = "03.操作选项";
  static constexpr std::string_view BattleCategory = "04.机器人";
  static constexpr std::string_view WeaponUnitCategory = "05.武器组件";
  static constexpr std::string_view PistolCategory = "06.手枪";
  static constexpr std::string_view SlowPistolCategory = "07.减速手枪";
  static constexpr std::string_view LaserCategory = "08.激光手枪";
  static constexpr std::string_view BubbleCategory = "09.泡泡手枪";
  static constexpr std::string_view AutoCategory = "10.自动手枪";
  static constexpr std::string_view ChargeCategory = "11.充能手枪";
  static constexpr std::string_view RifleCategory = "12.步枪";
  static constexpr std::string_view LaserRifleCategory = "13.激光步枪";
  static constexpr std::string_view AutoRifleCategory = "14.自动步枪";
  static constexpr std::string_view SniperCategory = "15.狙击步枪";
  static constexpr std::string_view MicroSmgCategory = "16.微冲";
  static constexpr std::string_view SmgCategory = "17.冲锋枪";
  static constexpr std::string_view ShortGunCategory = "18.霰弹枪";
  static constexpr std::string_view WandCategory = "19.法杖";
  static constexpr std::string_view GuitarCategory = "20.吉他";
  static constexpr std::string_view MeleeCategory = "21.近战";
  static constexpr std::string_view GrenadeCategory = "22.手雷";
  static constexpr std::string_view RPGCategory = "23.RPG";
  static constexpr std::string_view GrenadeLauncherCategory = "24.榴弹枪";
  static constexpr std::string_view BowCategory = "25.弓";
  static constexpr std::string_view PassiveSkillCategory = "26.天赋";
  static constexpr std::string_view PotionCategory = "27.药水";
  static constexpr std::string_view ChestCategory = "28.宝箱";
  static constexpr std::string_view ExtraItemCategory = "29.额外物品";
  static constexpr std::string_view BioCategory = "30.生物怪";
  static constexpr std::string_view GoblinCategory = "31.哥布林怪";
  static constexpr std::string_view KnightCategory = "32.骑士怪";
  static constexpr std::string_view SnowCategory = "33.雪地怪";
  static constexpr std::string_view ArmorCategory = "34.装甲";
  static constexpr std::string_view EmailCategory = "35.邮件";
  static constexpr std::string_view CheatsReloadLuaCategory = "36.重载lua";
  static constexpr std::string_view RerollPassiveSkillTest = "37.重置天赋测试";
  static constexpr std::string_view AccountDataCheat = "38.账号数据作弊";

  /// The preference that makes the launcher of a Debug build start from the patch that it has, without asking for a
  /// newer one.
  static constexpr std::string_view kHotfixLocalKey = "brinnet_hotfix_local";

  /// What a button does.
  struct SpawnItemPath {
    std::string Path;
  };
  struct SpawnAIPath {
    std::string Path;
  };
  struct PostMail {};
  struct ClearPreferences {};
  struct HotfixLocal {};
  struct HotfixRemote {};
  using Action = std::variant<CheatCMD, BattleCMD, Type, SpawnItemPath, SpawnAIPath, PostMail, ClearPreferences,
                              HotfixLocal, HotfixRemote>;

  /// One button: its method's name, where it is listed and what it does.
  struct Entry {
    std::string Method;
    std::string Category;
    std::string Label;
    std::optional<std::int32_t> SortKey;
    Action Does;
  };

  /// Every button, in the file's order, read at the first call in each runtime. Throws `FormatError`, naming the file
  /// and the row, for a bad file, and `KeyNotFoundError` when no resource root has one.
  static std::span<const Entry> Options();

  /// Runs the button of that method's name; false when there is none. Throws as `Options` does.
  static bool Invoke(std::string_view method);
  static void Run(const Action& action);

  /// Adds every button to the panel, or none where `Options` throws.
  static void Register(Orvalis::options::OptionPanel& panel);

  static void GMCheat(CheatCMD cmd);
  static void SpawnItem(std::string resPath);
  static void SpawnAI(std::string resPath);
  static void SpawnPassive(std::int32_t type);
};

}  // namespace brinnet
