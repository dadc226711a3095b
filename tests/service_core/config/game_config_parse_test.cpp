/*
 * Places encrypted configuration files in the packaged folder and reads them back through the
 * static getters of GameConfigParse. The getters share state that outlives a call, so a test that
 * needs a clean start restarts the engine before it changes the files. The tests cover the choice
 * between two file names, what a miss leaves behind, and which errors reach the caller.
 */
#include "orvalis/service_core/config/game_config_parse.h"

#include <gmock/gmock.h>

#include "orvalis/base/crypto/crypto_error.h"
#include "orvalis/base/io/file.h"
#include "orvalis/platform/device/device.h"
#include "tests/support/test_hub.h"

namespace Orvalis::Services::Core {
namespace {

using testing::Contains;
using testing::HasSubstr;

// From `openssl enc -des-ede3-cbc -base64` with the tests' distribution key, tripled, and IV.
constexpr const char*
    kOlderFile =  // {"distro": {"additionalRules": {"showPrivacyPolicy": " True "}}, "id": "from-abo"}
    "xGFKF5C+I3xbde3nMT6jDDgwqx+VHBdkOpcA3rMoauQq7Gr2jTmmZ3KhmtexvGi4adP/lzkKPBzKQ+ahPA7h9DNYQWfhB3c3ZOqVVT0YHvocHwdH+"
    "Z1KkQ==";
// Decrypts to valid JSON, so a failure with this file comes from reading the switch and not from
// the cipher.
constexpr const char* kNoBoolean =  // {"distro": {"additionalRules": {"showPrivacyPolicy": "maybe"}}}
    "xGFKF5C+I3xbde3nMT6jDDgwqx+VHBdkOpcA3rMoauQq7Gr2jTmmZ3KhmtexvGi42UdQEm5K2PKg8AD9tLTnuw==";

class GameConfigReader : public testing::Test {
 protected:
  static void Package(const char* name, std::string_view content) {
    io::ReplaceFile(device::PackagedFolder() / name, content);
  }

  test::TestHub engine;
};

TEST_F(GameConfigReader, TakesTheOlderFileWhenTheCurrentOneIsMissingOrEmpty) {
  for (const bool current : {false, true}) {
    // Keeps the configuration loaded in the first pass from answering the second, which has to
    // read the files itself.
    engine.Restart();
    std::filesystem::remove(device::PackagedFolder() / "distroConfig.bytes");
    if (current) Package("distroConfig.bytes", "");
    Package("abo.bytes", kOlderFile);

    ASSERT_TRUE(GameConfigParse::gameConfigJObject());
    EXPECT_EQ(GameConfigParse::gameConfigJObject()->Find("id")->Text(), "from-abo");
    // The file holds \" True \" as text: outer blanks and the capital letter are accepted.
    EXPECT_TRUE(GameConfigParse::GetPrivacySwitch());
  }
}

TEST_F(GameConfigReader, WithoutAFileOnlyTheObjectTriesAgain) {
  EXPECT_FALSE(GameConfigParse::GetPrivacySwitch());
  EXPECT_THAT(engine.Console().Warnings(), Contains("在V2和V1的配置路径下都未读取到配置,请确认项目组是否接入corekit"));
  EXPECT_TRUE(engine.Console().Contains("V2和V1的配置不存在"));

  Package("abo.bytes", kOlderFile);
  // The file exists now, but the earlier miss still decides the switch. The next call reads the
  // file, and after it the switch sees the new configuration.
  EXPECT_FALSE(GameConfigParse::GetPrivacySwitch());
  EXPECT_TRUE(GameConfigParse::gameConfigJObject());
  EXPECT_TRUE(GameConfigParse::GetPrivacySwitch());
  // Stays empty although the loaded object has an id of its own at the top level.
  EXPECT_EQ(GameConfigParse::GetDistroId(), "");
  EXPECT_EQ(GameConfigParse::GetPrivacyGateWay(), "");
}

TEST_F(GameConfigReader, ADamagedFileOrANonBooleanSwitchFailsTheCaller) {
  Package("distroConfig.bytes", "bm90IGVuY2lwaGVyZWQ=");
  // EXPECT_THROW checks just the type. The inner handler compares the message and throws again, so
  // that the macro still sees the exception.
  EXPECT_THROW(
      {
        try {
          GameConfigParse::GetPrivacySwitch();
        } catch (const crypto::CryptoError& error) {
          EXPECT_EQ(error.Message(), "密钥错误,数据包解密失败.");
          throw;
        }
      },
      crypto::CryptoError);

  engine.Restart();
  Package("distroConfig.bytes", kNoBoolean);
  EXPECT_THROW(GameConfigParse::GetPrivacySwitch(), FormatError);
}

TEST_F(GameConfigReader, ReadsOtherFilesFromTheDiskAndLogsWhatItCannotRead) {
  const auto file = engine.DataFolder() / "loose.txt";
  io::ReplaceFile(file, std::string_view("loose"));
  EXPECT_EQ(GameConfigParse::ReadFile(file), "loose");
  // A file that cannot be read gives an empty string and an error that names it, not an exception.
  EXPECT_EQ(GameConfigParse::ReadFile(device::PackagedFolder() / "none.bytes"), "");
  EXPECT_THAT(engine.Console().Errors().back(), HasSubstr("none.bytes"));
}

}  // namespace
}  // namespace Orvalis::Services::Core
