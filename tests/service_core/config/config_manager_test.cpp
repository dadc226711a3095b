/*
 * Writes JSON files into a temporary resource root and loads them through ConfigManager::From. A
 * good file must give a complete object and one masked log line; a bad one must give null and one
 * error that does not quote the file. The test engine supplies both the data folder and the
 * captured console.
 */
#include "orvalis/service_core/config/config_manager.h"

#include <gmock/gmock.h>

#include "orvalis/base/io/file.h"
#include "orvalis/platform/assets/resources.h"
#include "tests/support/test_engine.h"

namespace Orvalis::Services::Core {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class ConfigResource : public testing::Test {
 protected:
  // The engine member is declared below but is built before this body runs, so its data folder can
  // already be used here.
  ConfigResource() { assets::AddResourceRoot(engine.DataFolder()); }

  // From takes the resource path without the extension that the file has on disk.
  auto Read(const std::string& path, std::string_view text) {
    io::ReplaceFile(engine.DataFolder() / (path + ".json"), text);
    return ConfigManager::From(path);
  }

  test::TestEngine engine;
};

TEST_F(ConfigResource, IsReadWholeAndLoggedWithoutItsSecrets) {
  const auto config = Read("store", R"({"id": "demo", "distro": {
    "grantTypes": [{"type": "Password", "forceLogin": true},
                   {"$type": "Orvalis.Config.PasswordAuthGrantType, Orvalis", "type": "password"}],
    "buildConfig": {"appParams": {"accessKeySecret": "hush-1"}, "adAgentConfigs": [{"sdkParams": {"appKey": "hush-2"}}]},
    "unknown": "hush-3"}})");

  ASSERT_TRUE(config);
  EXPECT_TRUE(CoreKit::Config::GrantTypesExtension::GetPasswordAuth(config->Distro.GrantTypes)->ForceLogin);
  EXPECT_TRUE(std::dynamic_pointer_cast<CoreKit::Config::NativeAuthGrantType>(config->Distro.GrantTypes->at(1)));
  // Masking concerns the log line alone; the parsed object keeps the real value.
  EXPECT_EQ(config->Distro.BuildConfig.appParams.at("accessKeySecret"), "hush-1");
  // A single matcher also demands that exactly one line was logged. The value under the unknown
  // key must not show up in it either.
  EXPECT_THAT(engine.Console().Lines(), ElementsAre(AllOf(HasSubstr("[game-config][dynamic-object] store "),
                                                          HasSubstr(R"("appKey":"***")"), Not(HasSubstr("hush")))));
}

TEST_F(ConfigResource, ThatIsMissingOrNoConfigurationGivesNull) {
  EXPECT_FALSE(ConfigManager::From("missing"));
  EXPECT_FALSE(Read("blank", ""));
  // Cut off inside a value, so that the last check can prove that the parse error does not repeat
  // the input.
  EXPECT_FALSE(Read("cut", R"({"distro": {"buildConfig": {"appParams": {"key": "hush)"));
  EXPECT_FALSE(Read("list", "[]"));
  // Only a grant may name a type, and only one of the two kinds of grant.
  EXPECT_FALSE(Read("typed", R"({"$type": "System.Diagnostics.Process, System", "id": "demo"})"));
  EXPECT_FALSE(Read("typed-rules", R"({"distro": {"additionalRules": {"$type": "NativeAuthGrantType"}}})"));
  EXPECT_FALSE(Read("typed-grant", R"({"distro": {"grantTypes": [{"$type": "AdditionalRules", "type": "Google"}]}})"));
  // One error for each of the seven failed reads above; another failing case has to raise this
  // number.
  EXPECT_THAT(engine.Console().Errors(), testing::Contains("game config parse failed").Times(7));
  EXPECT_FALSE(engine.Console().Contains("hush"));
}

}  // namespace
}  // namespace Orvalis::Services::Core
