#include <gmock/gmock.h>

#include <sstream>

#include "orvalis/base/io/file.h"
#include "orvalis/common/config/common_config_manager.h"
#include "tests/support/test_hub.h"
#include "tools/pack/command_line.h"

namespace Orvalis::tools {
namespace {

using Common::CommonConfig;

struct PackConfig : testing::Test {
  int Pack(std::string_view config, const std::string& key = test::kCommonConfigKey) {
    io::ReplaceFile(input, config);
    io::ReplaceFile(keyFile, key + "\r\n");
    std::ostringstream out;
    return RunCommandLine({"config", input, keyFile, HostCommon::CommonConfigManager::ChannelNamePath()}, out, errors);
  }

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

TEST_F(PackConfig, LeavesTheOldFileWhenTheInputIsWrong) {
  for (const char* config : {R"({"UseHtps": true})", "{oops", ""}) {
    errors.str("");
    EXPECT_EQ(Pack(config), 1) << config;
    EXPECT_THAT(errors.str(), testing::HasSubstr("config.json"));
  }
  EXPECT_EQ(Pack("{}", ""), 1);

  hub.Restart();
  EXPECT_EQ(CommonConfig::Config()->GameName(), "demo");
}

}  // namespace
}  // namespace Orvalis::tools
