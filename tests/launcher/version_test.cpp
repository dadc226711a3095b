#include "orvalis/launcher/version.h"

#include <gmock/gmock.h>

#include "orvalis/base/io/file.h"
#include "orvalis/platform/assets/resources.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_engine.h"

namespace brinnet {
namespace {

using namespace Orvalis;

class Versions : public testing::Test {
 protected:
  Versions() { assets::AddResourceRoot(resources.Path()); }

  void Write(const std::string& members) {
    io::ReplaceFile(resources / "VersionConfig.asset.json", R"({"$type": "VersionConfig")" + members + "}");
  }

  test::TestEngine engine;
  test::TempFolder resources;
};

TEST_F(Versions, TheFullVersionJoinsVersionBuildTimeAndCommit) {
  for (const auto& [members, version] : std::initializer_list<std::pair<std::string, std::string>>{
           {R"(, "version": "A", "buildTime": "B", "buildCommit": "C")", "A-B-C"}, {"", "1.0--"}}) {
    Write(members);
    EXPECT_EQ(VersionManager::Instance().Version(), version) << "read before the record itself";
    EXPECT_EQ(VersionManager::Instance().Config()->Version, version.substr(0, version.find('-')));
    engine.Restart();
    assets::AddResourceRoot(resources.Path());
  }
}

TEST_F(Versions, AFreshRecordHasTheDefaultsAndTheReleaseTypeIsReadByName) {
  Write(R"(, "releaseType": "Debug", "loginType": "Account", "qqGroup": "12345")");
  const auto config = VersionManager::Instance().Config();
  EXPECT_EQ(config->ReleaseType, ReleaseType::Debug);
  EXPECT_EQ(config->LoginType, LoginType::Account);
  EXPECT_EQ(config->QqGroup, "12345");
  EXPECT_EQ(config->VersionCode, "0");
  EXPECT_FALSE(config->UpgradeUrl);
  EXPECT_FALSE(config->RealnameInclude);
}

TEST_F(Versions, AMissingRecordIsAskedForAgainAndTheVersionWaitsForIt) {
  EXPECT_EQ(VersionManager::Instance().Config(), nullptr);
  EXPECT_EQ(VersionManager::Instance().Version(), "");
  Write(R"(, "version": "2.1")");
  EXPECT_EQ(VersionManager::Instance().Version(), "2.1--");
  Write(R"(, "version": "2.2")");
  EXPECT_EQ(VersionManager::Instance().Version(), "2.1--") << "made once per run";
}

}  // namespace
}  // namespace brinnet
