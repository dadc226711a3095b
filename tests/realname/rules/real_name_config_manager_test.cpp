/*
 * Follows the rule record through its sources: the packaged file, chosen by channel or by
 * configuration name, the files synced from a server, and the copy of them on disk. The fixture
 * packs an encrypted rule file for the hub and points its rule address at a sandbox server, whose
 * folders a test fills before it fetches. FetchNetConfig prefers the synced files, uses the disk
 * when the server stays silent, and keeps the packaged choice when the synced rules do not name
 * the hub's channel. Restarting the hub drops the record in memory but not the files, which is how
 * the cache is tested.
 */
#include "orvalis/realname/rules/real_name_config_manager.h"

#include <gmock/gmock.h>

#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/json/json.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "orvalis/realname/rules/play_time_purchase_strategy.h"
#include "sandbox/backend/real_name_rules.h"
#include "tests/realname/real_name_fixture.h"
#include "tools/pack/config_packer.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using RealName::Config::RealNameConfig;
using RealName::Config::RealNameConfigManager;
using RealName::PlayTimePurchaseStrategy::Children20210901Strategy;
using sandbox::Fault;

// Channels map to an index into the list of configurations. The list has two entries, so "broken"
// with index 7 points past its end, while "absent", used further down, has no entry at all.
constexpr const char* kPackaged =
    R"({"Channel2HostRealNameConfigIndex": {"official": 0, "store": 1, "broken": 7},
        "HostRealNameConfigs": [{"ConfigName": "mainland", "RealNameConfig": {"AgeOfAdult": 18, "AgeOfCADPA": 12}},
                                {"ConfigName": "store", "RealNameConfig": {"AgeOfAdult": 19}}]})";

// Builds the text that a synced rule file holds, encrypted with the key that also packs the
// packaged file. Exported("store", 16) encrypts {"Channel2RealNameConfig": {"store":
// {"AgeOfAdult": 16}}}. The channel is pasted in as it is, so it must not contain quotes.
std::string Exported(const std::string& channel, int ageOfAdult) {
  return crypto::EncryptDesText(
      R"({"Channel2RealNameConfig": {")" + channel + R"(": {"AgeOfAdult": )" + std::to_string(ageOfAdult) + "}}}",
      kRuleKey, "");
}

struct RuleFiles : Test {
  RuleFiles() {
    // The plain file is just the packer's input. Both steps run in the constructor body because
    // they need the folders of a hub that already exists, and they have to finish before a test
    // first asks for the rules.
    io::ReplaceFile(realName.hub.DataFolder() / "rules.json", kPackaged);
    tools::PackConfig(realName.hub.DataFolder() / "rules.json", device::PackagedFolder() / "rnjax.bytes",
                      {kRuleKey, ""});
  }

  static HubOptions Options(const sandbox::Server& server) {
    HubOptions options;
    options.Settings.RealName.RuleContentUrl = server.Url();
    return options;
  }

  // The order matters: the folders refer to the server, and the hub's options take its address, so
  // the server is built first and destroyed last.
  sandbox::Server server;
  sandbox::RealNameRuleFolders folders{server, "demo"};
  RealNameHub realName{Options(server)};
};

TEST_F(RuleFiles, ThePackagedFileChoosesByChannelOrByName) {
  // No channel is named here; the first read picks the entry of the hub's own channel, "official",
  // which leads to "mainland".
  EXPECT_EQ(RealNameConfigManager::RealNameConfig()->AgeOfCADPA, 12);
  RealNameConfigManager::SetRealNameConfigByConfigName("store");
  EXPECT_EQ(RealNameConfigManager::RealNameConfig()->AgeOfAdult, 19);
  // An unknown name changes nothing: the "store" record chosen before stays in force and one error
  // is logged.
  RealNameConfigManager::SetRealNameConfigByConfigName("nothing");
  EXPECT_EQ(RealNameConfigManager::RealNameConfig()->AgeOfAdult, 19);
  EXPECT_THAT(realName.hub.Console().Errors(), ElementsAre("当前实名配置不存在名为nothing的存档配置，请添加配置"));
}

TEST_F(RuleFiles, AChannelThatIsMissingOrPointsNowhereGetsTheDefaultRecord) {
  for (const char* channel : {"absent", "broken"}) {
    // A restart discards the record that the previous pass installed, and clearing the console
    // leaves just this pass's error to compare.
    realName.hub.Restart();
    realName.Install();
    realName.hub.Console().Clear();
    RealNameConfigManager::LoadRealNameConfigByChannelName(channel);
    // Compares the written form, because comparing the pointers would test for the same object and
    // not for equal rules.
    EXPECT_EQ(json::Write(*RealNameConfigManager::RealNameConfig()), json::Write(*RealNameConfig::GetDefaultConfig()));
    EXPECT_THAT(realName.hub.Console().Errors(),
                ElementsAre(std::string("当前实名配置不存在") + channel + "渠道的配置，请添加配置"));
  }
}

TEST_F(RuleFiles, TheSyncedFilesWinAndAreAppliedFromTheCacheWithoutNetwork) {
  folders.PutRules(Exported("official", 16));
  // The working day 0 is the Unix epoch, which reads as 08:00 on 1 January 1970 in the test zone,
  // UTC+8.
  folders.PutHolidays(R"({"VacationDays": [], "WorkingDays": [0]})");
  const auto fetched = realName.hub.Await(RealNameConfigManager::FetchNetConfig());
  EXPECT_EQ(fetched->AgeOfAdult, 16);
  // Compares pointers: the fetch returns the very record it installed, not a copy.
  EXPECT_EQ(RealNameConfig::Config(), fetched);
  EXPECT_TRUE(fetched->VocationDays.empty());
  EXPECT_THAT(fetched->WorkingDays, ElementsAre(DateTime(1970, 1, 1, 8, 0, 0)));
  EXPECT_TRUE(realName.hub.Console().Contains("设置网络实名配置{"));
  EXPECT_THAT(server.Requests(), Contains(Field(&sandbox::Request::Target, "/game/demo/RealName/manifest.json")));
  EXPECT_THAT(server.Requests(), Contains(Field(&sandbox::Request::Target, "/game/RealNameVacation/manifest.json")));

  realName.hub.Restart();
  realName.Install();
  // Gives the record directly, with no task to await. The age of 16 must come from the synced
  // copy, as the packaged entry says 18.
  EXPECT_EQ(RealNameConfigManager::SetNetConfigFromCache(false)->AgeOfAdult, 16);
  EXPECT_TRUE(realName.hub.Console().Contains("设置本地缓存的网络实名配置{"));
  EXPECT_TRUE(realName.hub.Console().Contains("设置本地缓存的网络假期配置"));
}

// The hub runs as "official", so rules for "store" alone do not apply, and the fetch hands back
// the packaged record itself.
TEST_F(RuleFiles, AnotherChannelsRulesLeaveThePackagedChoice) {
  folders.PutRules(Exported("store", 16));
  EXPECT_EQ(realName.hub.Await(RealNameConfigManager::FetchNetConfig()), RealNameConfigManager::RealNameConfig());
}

// A damaged cached file fails the operation that reads it; the next fetch replaces it.
TEST_F(RuleFiles, ADamagedCacheFailsUntilAFetchRepairsIt) {
  io::ReplaceFile(RealNameConfigManager::NetConfigPath(), "not Base64!");
  // The failure is both thrown to the caller and logged. The fetch below then succeeds although
  // the damaged file was still in place when it started.
  EXPECT_ANY_THROW(RealNameConfigManager::SetNetConfigFromCache(false));
  EXPECT_THAT(realName.hub.Console().Errors(), ElementsAre(StartsWith("Decrypt err ")));
  folders.PutRules(Exported("official", 17));
  EXPECT_EQ(realName.hub.Await(RealNameConfigManager::FetchNetConfig())->AgeOfAdult, 17);
}

// A holiday file with a time that no calendar holds is refused whole, as one that does not read.
TEST_F(RuleFiles, AHolidayFileWithATimeThatNoCalendarHoldsIsRefusedWhole) {
  folders.PutRules(Exported("official", 16));
  // The first text pairs a valid holiday, second 0 for one day, with a working day at the largest
  // 64-bit value, so applying the lists one after the other would leave the holiday behind. The
  // second fails at the negative end of the range.
  for (const char* holidays : {R"({"VacationDays": [{"Item1": 0, "Item2": 1}], "WorkingDays": [9223372036854775807]})",
                               R"({"VacationDays": [{"Item1": -9223372036854775807, "Item2": 1}]})"}) {
    SCOPED_TRACE(holidays);
    folders.PutHolidays(holidays);
    realName.hub.Console().Clear();
    const auto fetched = realName.hub.Await(RealNameConfigManager::FetchNetConfig());
    EXPECT_EQ(fetched->AgeOfAdult, 16);
    EXPECT_TRUE(fetched->VocationDays.empty());  // As the synced rules have them: the first day did not slip in.
    EXPECT_TRUE(fetched->WorkingDays.empty());
    // Refusing the holidays costs one error and leaves the synced rules, with their age of 16, in
    // use.
    EXPECT_EQ(realName.hub.Console().Errors().size(), 1U);
  }
}

TEST_F(RuleFiles, ASilentNetworkAppliesWhatIsOnDiskAfterSevenSeconds) {
  // The packaged entry says 18, so an age of 20 can only come from this file.
  io::ReplaceFile(RealNameConfigManager::NetConfigPath(), Exported("official", 20));
  server.Once("/game/demo/RealName/manifest.json", Fault::StallBeforeHeaders);
  const Task<std::shared_ptr<RealNameConfig>> fetch = RealNameConfigManager::FetchNetConfig();
  // Steps of 100 ms bring the clock just short of the limit, where the fetch must still be
  // waiting. The loop below then carries it past the limit, and Wait is called on a finished task.
  realName.hub.Advance(6900ms, 100ms);
  EXPECT_FALSE(fetch.IsDone());
  realName.hub.AdvanceUntil([&] { return fetch.IsDone(); });
  EXPECT_EQ(fetch.Wait()->AgeOfAdult, 20);
  EXPECT_TRUE(realName.hub.Console().Contains("拉取网络实名配置超时"));
  server.Release();
}

// Hanging servers leave the holidays of an earlier sync in force: a Tuesday that the file names opens the minors'
// evening window, and the same Tuesday a week later does not.
TEST_F(RuleFiles, HangingServersKeepTheSyncedHolidaysThatOpenATuesdayWindow) {
  // The windows name day 5, Friday, and day 0, Sunday. Neither is a Tuesday, so a Tuesday evening
  // can open just through the holiday list.
  folders.PutRules(crypto::EncryptDesText(
      R"({"Channel2RealNameConfig": {"official": {"IsOpenPlayTimeAddition": true, "LimitChildrenPlay": true,
          "ChildrenPlayDayLimit": [{"Item1": 8, "Item2": 18, "Item3": 5, "Item4": 20, "Item5": 21, "Item6": true},
                                   {"Item1": 8, "Item2": 18, "Item3": 0, "Item4": 20, "Item5": 21, "Item6": false}]}}})",
      kRuleKey, ""));
  // 2024-04-02 00:00 at UTC+8, for one day.
  folders.PutHolidays(R"({"VacationDays": [{"Item1": 1711987200, "Item2": 1}], "WorkingDays": []})");
  realName.hub.Await(RealNameConfigManager::FetchNetConfig());

  // Drops the rules in memory. With both manifests stalled, the rules and the holidays have to
  // come from disk.
  realName.Restart();
  server.Once("/game/demo/RealName/manifest.json", Fault::StallBeforeHeaders);
  server.Once("/game/RealNameVacation/manifest.json", Fault::StallBeforeHeaders);
  const Task<std::shared_ptr<RealNameConfig>> fetch = RealNameConfigManager::FetchNetConfig();
  realName.hub.Advance(6900ms, 100ms);
  EXPECT_FALSE(fetch.IsDone());
  realName.hub.AdvanceUntil([&] { return fetch.IsDone(); });
  EXPECT_TRUE(realName.hub.Console().Contains("拉取网络实名配置超时"));
  EXPECT_EQ(RealNameConfig::Config(), fetch.Wait());

  // The clock and the birth time are set after the restart. Born on 1 January 2012, the player is
  // 12 and inside the range from 8 to 18; from 20:30 to 21:00 there are 1800 seconds left.
  RealName::Sundry::RealNameSundry::SetNow(DateTime(2024, 4, 2, 20, 30, 0));
  RealName::PlayerData::PlayerBirthNameData::Data()->BirthUnix = Utils::TimeUtil::Unix(DateTime(2012, 1, 1));
  EXPECT_EQ(Children20210901Strategy::CanPlayInLimitDayAndHour(DateTime(2024, 4, 2, 20, 30, 0)),
            std::pair(true, std::int64_t{1800}));
  // The holiday lasts one day from 2 April, so 9 April is an ordinary Tuesday with no window and
  // no time left.
  RealName::Sundry::RealNameSundry::SetNow(DateTime(2024, 4, 9, 20, 30, 0));
  EXPECT_EQ(Children20210901Strategy::CanPlayInLimitDayAndHour(DateTime(2024, 4, 9, 20, 30, 0)),
            std::pair(false, std::int64_t{0}));
  server.Release();
}

}  // namespace
}  // namespace Orvalis::test
