/*
 * Checks how configuration and host state are read from files, kept in memory and written back.
 * Game and project configuration go through SdkConfigManager, which holds one shared record of
 * each until it is loaded again or, for the game, replaced. Host states are fetched as a copy,
 * changed, and saved to an enciphered file. The tests place files where the code looks for them,
 * so whether a file is packaged before or after the first access decides the outcome.
 */
#include "orvalis/native_bridge/config/sdk_config_manager.h"

#include <gmock/gmock.h>

#include "orvalis/base/io/file.h"
#include "orvalis/native_bridge/config/host_states.h"
#include "orvalis/platform/device/device.h"
#include "tests/support/test_distro.h"
#include "tests/support/test_hub.h"

namespace CoreKit::Config {
namespace {

using namespace Orvalis;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class SdkConfigManagerTest : public testing::Test {
 protected:
  // The engine is a member and so already exists when the constructor's body installs the
  // settings.
  SdkConfigManagerTest() { BuildSettings::Install(test::TestSettings()); }

  test::TestEngine engine;
};

// Every member, none at its default, in the order and the form in which it is written.
constexpr std::string_view kEverything = R"({"id": "g", "name": "游戏", "version": "2.0", "distro": {
  "id": "d", "name": "Store",
  "grantTypes": [{"type": "Google"},
                 {"type": "Password", "allowLogin": 1, "forceLogin": true,
                  "allowRegister": {"accountType": 2, "disabled": true, "disabledWarning": "closed"}}],
  "profiles": {"phone": {"editable": 2, "required": true, "channelAllowed": true}, "email": null, "password": null,
               "google": null, "apple": null, "logout": null, "vn_logo": null},
  "realNameConfig": {"isEnabled": true, "isAllowSkip": true, "isAllowChangeRealName": true, "isEnableNetConfig": true,
                     "cacheTtl": 3, "uiOption": {"isShowExitButton": false, "isShowLogoutButton": false},
                     "relationConfig": [{"loginSdkType": 29, "realNameSourcePolicy": 2, "realNameVerifyPolicy": 3}]},
  "antiAddictionConfig": {"isEnabled": true, "isEnableCADPA": true, "cadpaAgeLimit": 16, "useTiaoxiu": false,
                          "uiOption": {"isShowExitButton": false, "isShowLogoutButton": true}, "isStrict": false,
                          "relationConfig": [{"loginSdkType": 2, "antiAddictionPolicy": 1}]},
  "subDistroIds": {"1001": {"id": "sub", "name": "Sub"}},
  "showPrivacyPolicy": 0,
  "additionalRules": {"showCloudInfoButton": true, "shouldRealNameAuth": true, "shouldAntiAddictionAuth": true,
                      "shouldLinkPhoneNumber": true, "shouldLimitRegiste": true, "limitRegisteMsg": "full",
                      "allowUserProfileModified": {"phone": true}, "showPrivacyPolicy": true,
                      "useComplexPasswordCheck": true},
  "buildConfig": {
    "channelType": "GooglePlay", "usePDns": true, "packageName": "a.b", "appParams": {"z": "1", "a": "2"},
    "tags": ["ShowDebugLog"],
    "accountAgentConfigs": [{"hostAgent": 3, "universalType": 8,
                             "androidAgentInfo": {"androidAgent": "GoogleAccount", "version": "1.2.0"},
                             "sdkParams": {"z": "1", "a": "2"}}],
    "adAgentConfigs": [{"hostAgent": 8, "universalType": 14, "androidAgentInfo": null, "sdkParams": null,
                        "ads": [{"adType": "Banner", "adName": "top", "adId": "7", "sceneId": "s"}]}],
    "specialAgentConfigs": [null], "hostSdks": [{"sdkType": "PDNS", "version": "2.1"}],
    "legacyIcon": "l", "roundIcon": "r", "adptiveForeground": "f", "adptiveBackground": "b", "cornerSign": "c",
    "targetSdkVersion": 34, "minSdkVersion": 24, "isArm64": false, "isArm32": true, "initApplication": false,
    "activated": true}}})";

TEST_F(SdkConfigManagerTest, ReadsEveryMemberAndSavesAFileThatReadsTheSame) {
  test::PackageDistroConfig(kEverything);
  const auto config = SdkConfigManager::gameConfig();
  ASSERT_TRUE(config);
  // Parsing and printing the text removes its layout, so the comparison rests on members, values
  // and order. A member that is written but absent from the text fails here, so a new one has to
  // be added there at its place in the order.
  EXPECT_EQ(json::Write(*config), json::Print(json::Parse(kEverything)));
  // One entry in subDistroIds makes this a blend distro; the empty map in the next test does not.
  EXPECT_TRUE(config->Distro.IsBlendDistro());
  EXPECT_EQ(config->Distro.BuildConfig.adAgentConfigs.at(0)->hostAgentName(), "ShangYouAdAgent");

  const auto saved = engine.DataFolder() / "saved.bytes";
  SdkConfigManager::SaveConfig(*config, saved);
  // The saved bytes are put in place unchanged, which works only if SaveConfig writes the same
  // form that the loader reads.
  io::ReplaceFile(SdkConfigManager::GameConfigPath(), io::ReadFile(saved));
  // Without this explicit load the manager would go on handing out the record it already has.
  SdkConfigManager::LoadGameConfig();
  // Compares pointers: the load made a new record, while `config` keeps the old one alive.
  EXPECT_NE(SdkConfigManager::gameConfig(), config);
  EXPECT_EQ(json::Write(*SdkConfigManager::gameConfig()), json::Write(*config));
}

TEST_F(SdkConfigManagerTest, MissingMembersKeepTheirDefaults) {
  test::PackageDistroConfig(R"({"distro": {"subDistroIds": {}, "profiles": {"logout": {"required": true}},
                                           "realNameConfig": {}, "antiAddictionConfig": {}, "buildConfig": null}})");
  // The reference outlives the returned pointer because the manager holds the record too; loading
  // again here could leave it dangling.
  const DistroInfo& distro = SdkConfigManager::gameConfig()->Distro;
  EXPECT_FALSE(distro.IsBlendDistro());
  EXPECT_EQ(distro.ShowPrivacyPolicy, PrivacyPolicyKind::None);
  // Only "required" was given; the other two values are defaults.
  EXPECT_EQ(distro.Profiles->LogOut, (ProfileField{EditableKind::Always, true, true}));
  // A missing "vn_logo" still yields a default field, whereas a missing "phone" is absent
  // altogether.
  EXPECT_EQ(distro.Profiles->VNLogo, ProfileField());
  EXPECT_FALSE(distro.Profiles->Phone || distro.AdditionalRules || distro.GrantTypes);
  // An empty object is enough to create the section with its defaults; a section left out stays
  // absent, like AdditionalRules above.
  EXPECT_EQ(distro.RealNameChannelConfig->cacheTtl, 7);
  EXPECT_TRUE(distro.AntiAddictionChannelConfig->isStrict);
  // A null buildConfig leaves the default build in place and does not fail the parse.
  EXPECT_EQ(distro.BuildConfig.targetSdkVersion, 30);
}

TEST_F(SdkConfigManagerTest, TriesAgainUntilItHasARecordAndThenSharesIt) {
  // No file at all throws, while a file that cannot be deciphered gives no record and logs an
  // error. Neither outcome is remembered, so the good file below is picked up without an explicit
  // load.
  EXPECT_THAT(SdkConfigManager::gameConfig, testing::ThrowsMessage<ArgumentError>(HasSubstr("没有配置游戏配置")));

  io::ReplaceFile(SdkConfigManager::GameConfigPath(), "damaged");
  EXPECT_FALSE(SdkConfigManager::gameConfig());
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("密钥错误,数据包解密失败.")));

  test::PackageDistroConfig();
  // The change is made through the returned pointer and seen by the next caller, so code that
  // needs a private version has to copy the record.
  SdkConfigManager::gameConfig()->Distro.Id = "changed";
  EXPECT_EQ(SdkConfigManager::gameConfig()->Distro.Id, "changed");

  const auto replacement = std::make_shared<GameConfig>();
  SdkConfigManager::SetGameConfig(replacement);
  EXPECT_EQ(SdkConfigManager::gameConfig(), replacement);
}

TEST_F(SdkConfigManagerTest, AMissingProjectFileIsEmptyForTheManagerAndAbsentForTheRecord) {
  // Unlike the game configuration, a missing project file neither throws nor logs; the manager
  // keeps an empty record for it.
  EXPECT_THAT(SdkConfigManager::projectConfig()->gameId, IsEmpty());
  EXPECT_FALSE(ProjectConfig::config());

  test::PackageProjectConfig(R"({"gameId": "g", "gameName": "游戏", "ageCADPA": 16, "tags": ["a"]})");
  EXPECT_EQ(ProjectConfig::config()->ageCADPA, 16);
  // The empty record stays until LoadProjectConfig runs, although ProjectConfig::config() already
  // finds the new file.
  EXPECT_THAT(SdkConfigManager::projectConfig()->gameId, IsEmpty());
  SdkConfigManager::LoadProjectConfig();
  EXPECT_EQ(SdkConfigManager::projectConfig()->gameName, "游戏");
  EXPECT_THAT(engine.Console().Errors(), IsEmpty());
}

TEST_F(SdkConfigManagerTest, HostStatesAreKeptEncipheredAndStartAfreshWhenUnreadable) {
  const auto file = device::PersistentFolder() / "host_state";
  HostStates states = HostStates::GetStates();
  // Merely asking for the states creates the file.
  EXPECT_TRUE(std::filesystem::exists(file));

  states.HasAgreePrivatePolicy = true;
  states.States["step"] = "2";
  // `states` is a separate copy, so its changes reach later callers only through this save.
  states.SaveStates();
  EXPECT_THAT(io::ReadTextFile(file), testing::Not(HasSubstr("step")));
  EXPECT_EQ(HostStates::GetStates().States.at("step"), "2");

  states.ClearStates();
  // No SaveStates is needed after ClearStates, which stores the result itself. It empties the map
  // but keeps the agreement to the policy.
  EXPECT_THAT(HostStates::GetStates().States, IsEmpty());
  EXPECT_TRUE(HostStates::GetStates().HasAgreePrivatePolicy);

  io::ReplaceFile(file, "damaged");
  EXPECT_FALSE(HostStates::GetStates().HasAgreePrivatePolicy);
  // The unreadable file is overwritten with the fresh states, so earlier values, the agreement
  // included, are gone.
  EXPECT_NE(io::ReadTextFile(file), "damaged");
}

}  // namespace
}  // namespace CoreKit::Config
