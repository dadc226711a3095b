/*
 * Packs configuration through the command line and then reads the result back with the code that
 * uses it at run time. The fixture's `Pack` writes an input file and a key file into the hub's
 * data folder, runs the `config` command and returns its exit code, with the output placed in the
 * packaged folder. Tests then restart the hub or call a config manager to see which file is in
 * effect. Refused inputs must return 1 and leave the earlier file in place.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "orvalis/base/io/file.h"
#include "orvalis/common/config/internal/common_config_manager.h"
#include "orvalis/native_bridge/config/sdk_config_manager.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/realname/rules/real_name_config_manager.h"
#include "tests/realname/real_name_fixture.h"
#include "tests/support/test_distro.h"
#include "tests/support/test_hub.h"
#include "tools/pack/command_line.h"

namespace Orvalis::tools {
namespace {

using Common::CommonConfig;
using CoreKit::Config::SdkConfigManager;
using CoreKit::Config::UniversalSdkType;

struct PackConfig : testing::Test {
  // The options pass through the constructor because `hub` is built before the body of a derived
  // fixture runs.
  explicit PackConfig(test::HubOptions options = {}) : hub(std::move(options)) {}

  // Returns the exit code. What the command prints is dropped, while `errors` gathers text over
  // several calls until a test clears it.
  int Pack(std::string_view config, const std::string& key = test::kCommonConfigKey,
           std::string_view name = "cmjax.bytes") {
    io::ReplaceFile(input, config);
    // The key file ends in a line break, so each successful run also shows that the break is not
    // taken as part of the key.
    io::ReplaceFile(keyFile, key + "\r\n");
    std::ostringstream out;
    return RunCommandLine({"config", input, keyFile, device::PackagedFolder() / name}, out, errors);
  }

  // Must stay ahead of the two paths below, whose initializers ask it for the data folder.
  test::TestHub hub;
  const std::string input = hub.DataFolder() / "config.json";
  const std::string keyFile = hub.DataFolder() / "key.txt";
  std::ostringstream errors;
};

TEST_F(PackConfig, WritesAFileThatTheHubStartsFrom) {
  ASSERT_EQ(Pack(R"({"GameName": "游戏", "UseHttps": true})"), 0) << errors.str();
  hub.Restart();
  EXPECT_EQ(CommonConfig::Config()->GameName(), "游戏");
  EXPECT_TRUE(CommonConfig::Config()->UseHttps());
}

TEST_F(PackConfig, WritesTheFilesOfTheNativeBridge) {
  // The bridge's files need a second line in the key file: the key, a line break, then this value.
  const std::string iv = std::string("\r\n") + test::kBridgeIv;
  const char* distro = R"({"distro": {"grantTypes": [{"type": "Password", "allowLogin": "Phone"}]}})";
  ASSERT_EQ(Pack(distro, test::kDistroConfigKey + iv, "distroConfig.bytes"), 0) << errors.str();
  ASSERT_EQ(Pack(R"({"ageCADPA": 16})", test::kProjectConfigPassword + iv, "project.bytes"), 0) << errors.str();

  // Differs from the accepted input just in the case of `password`.
  const char* misspelt = R"({"distro": {"grantTypes": [{"type": "password", "allowLogin": "Phone"}]}})";
  EXPECT_EQ(Pack(misspelt, test::kDistroConfigKey + iv, "distroConfig.bytes"), 1);
  // The same input as before, but with the second line of the key file left out.
  EXPECT_EQ(Pack(distro, test::kDistroConfigKey, "distroConfig.bytes"), 1);
  // Input and key are good here; the output name alone is refused.
  EXPECT_EQ(Pack(distro, test::kDistroConfigKey + iv, "distro.bytes"), 1);

  // Read after the refused runs, so a run that had replaced the file with something else would
  // show up here.
  EXPECT_EQ(SdkConfigManager::gameConfig()->GetDefaultGrantTypeKey(), UniversalSdkType::Phone);
  EXPECT_EQ(SdkConfigManager::projectConfig()->ageCADPA, 16);
}

TEST_F(PackConfig, LeavesTheOldFileWhenTheInputIsWrong) {
  // An unknown member, broken JSON and an empty input: each has to be refused with the name of the
  // input file.
  for (const char* config : {R"({"UseHtps": true})", "{oops", ""}) {
    errors.str("");
    EXPECT_EQ(Pack(config), 1) << config;
    EXPECT_THAT(errors.str(), testing::HasSubstr("config.json"));
  }
  // The key file now holds nothing but a line break.
  EXPECT_EQ(Pack("{}", ""), 1);

  hub.Restart();
  // The name that the hub had before any of these runs, since none of them replaced the file.
  EXPECT_EQ(CommonConfig::Config()->GameName(), "demo");
}

/// The real-name rules that the content network serves, which the module reads with the build's rule key.
struct PackRealNameRules : PackConfig {
  PackRealNameRules() : PackConfig(test::RealNameOptions()) {}
};

TEST_F(PackRealNameRules, WritesTheServedFileThatTheModuleReads) {
  const char* served = R"({"Channel2RealNameConfig": {"official": {"IsOpenRealNameTotalFunction": true,
                          "ChildrenPlayDayLimit": [{"Item1": 0, "Item2": 18, "Item3": 5, "Item4": 20, "Item5": 21,
                                                    "Item6": true}]}}})";
  ASSERT_EQ(Pack(served, test::kRuleKey, "RealNameConfig.data"), 0) << errors.str();
  const auto rules = RealName::Config::RealNameConfigManager::LoadRealNameExportConfig(device::PackagedFolder() /
                                                                                       "RealNameConfig.data");
  ASSERT_TRUE(rules.Channel2RealNameConfig.contains("official"));
  const auto& official = *rules.Channel2RealNameConfig.at("official");
  EXPECT_TRUE(official.IsOpenRealNameTotalFunction);
  ASSERT_EQ(official.ChildrenPlayDayLimit.size(), 1u);
  // The entry's 5 reads back as Friday, in a week counted from Sunday as 0.
  EXPECT_EQ(official.ChildrenPlayDayLimit[0].dayofWeek, DayOfWeek::Friday);

  // A misspelt member, which the module would skip, is refused here; so is the packaged wrapping.
  EXPECT_EQ(Pack(R"({"Channel2RealNameConfig": {"official": {"IsOpenRealNameTotal": true}}})", test::kRuleKey,
                 "RealNameConfig.data"),
            1);
  EXPECT_EQ(Pack(R"({"Channel2HostRealNameConfigIndex": {"official": 0}})", test::kRuleKey, "RealNameConfig.data"), 1);
}

}  // namespace
}  // namespace Orvalis::tools
