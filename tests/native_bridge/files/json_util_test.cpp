#include "orvalis/native_bridge/files/json_util.h"

#include <gmock/gmock.h>

#include "orvalis/base/io/file.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/native_bridge/ciphers/crypt_util.h"
#include "orvalis/native_bridge/config/channel/agent_config.h"
#include "orvalis/native_bridge/files/internal/serialized_data.h"
#include "orvalis/platform/device/device.h"
#include "tests/support/shell.h"
#include "tests/support/test_distro.h"
#include "tests/support/test_hub.h"

namespace Game {

struct Progress {
  int Level = 1;

  static constexpr auto kFields = std::tuple{Orvalis::json::Field("level", &Progress::Level)};
};

struct WithoutFields {};

}  // namespace Game

namespace CoreKit::Util {
namespace {

using namespace Orvalis;
using Game::Progress;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

static_assert(Serializable<Progress> && !Serializable<Game::WithoutFields>);

class JsonUtilTest : public testing::Test {
 protected:
  JsonUtilTest() { BuildSettings::Install(test::TestSettings()); }

  test::TestEngine engine;
  const std::filesystem::path folder = device::PersistentFolder();
  const std::filesystem::path file = folder / "record";
  const std::string emptyMessage = "File content is empty:" + file.string();
};

TEST_F(JsonUtilTest, AnEncipheredFileIsOneLineOfDesCbc) {
  JsonUtil::SaveJsonWithCrypt(Progress{7}, file, "short");
  const std::string key = text::ToHex(AsBytes("short")) + "000000";
  EXPECT_EQ(test::RunShell(folder, fmt::format("openssl enc -d -des-ede3-cbc -a -A -in record -K {0}{0}{0} -iv {1}",
                                               key, text::ToHex(AsBytes(test::kBridgeIv)))),
            R"({"level":7})");
  EXPECT_EQ(JsonUtil::LoadJsonWithCrypt<Progress>(file, "short").value().Level, 7);
}

TEST_F(JsonUtilTest, AnUnreadableEncipheredFileGivesNothing) {
  EXPECT_FALSE(JsonUtil::LoadJsonWithCrypt<Progress>(file, "key"));
  EXPECT_THAT(engine.Console().Errors(), IsEmpty());

  const std::pair<std::string, std::string> cases[] = {
      {"", emptyMessage},
      {EncryptHandler::Encrypt("", "key"), emptyMessage},
      {EncryptHandler::Encrypt("{}", "other"), "密钥错误,数据包解密失败."},
      {EncryptHandler::Encrypt(R"({"level": "a-secret"})", "key"), "$.level"},
  };
  for (const auto& [content, message] : cases) {
    engine.Console().Clear();
    io::ReplaceFile(file, content);
    EXPECT_FALSE(JsonUtil::LoadJsonWithCrypt<Progress>(file, "key"));
    EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr(message)));
    EXPECT_FALSE(engine.Console().Contains("a-secret"));
  }
}

TEST_F(JsonUtilTest, APlainFilesFailuresReachTheCaller) {
  EXPECT_THROW(JsonUtil::LoadJson<Progress>(file), io::IoError);

  io::ReplaceFile(file, "{oops");
  EXPECT_THROW(JsonUtil::LoadJson<Progress>(file), json::Error);

  io::ReplaceFile(file, "");
  EXPECT_FALSE(JsonUtil::LoadJson<Progress>(file));
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(emptyMessage));

  JsonUtil::SaveJson(Progress{7}, file, true);
  EXPECT_EQ(io::ReadTextFile(file), "{\n  \"level\": 7\n}");
}

TEST_F(JsonUtilTest, ATypeNameCreatesOnlyASubtypeOfTheDeclaredType) {
  using namespace Config;
  constexpr auto kAd = R"({"$type": "CoreKit.Config.AdAgentConfig, CoreKit", "hostAgent": 8})";
  const auto config = JsonUtil::ParseJson<std::shared_ptr<AgentConfig>>(kAd).value();
  EXPECT_EQ(config->hostAgentName(), "ShangYouAdAgent");
  EXPECT_EQ(JsonUtil::ToJson(config),
            R"({"hostAgent":8,"universalType":0,"androidAgentInfo":null,"sdkParams":{},"ads":[]})");

  EXPECT_THROW(JsonUtil::ParseJson<std::shared_ptr<AccountAgentConfig>>(kAd), json::ShapeError);
  EXPECT_THROW(JsonUtil::ParseJson<std::shared_ptr<AgentConfig>>(R"({"$type": "Game.Progress"})"), json::ShapeError);
}

TEST_F(JsonUtilTest, SerializedDataKeepsOneFileForEachIndex) {
  using Store = SerializedData<Progress>;
  Store::data().Level += 1;
  EXPECT_THAT(engine.Console().Errors(), Contains("Load Data Progress Fail, Create New. "));
  EXPECT_FALSE(std::filesystem::exists(Store::Path()));
  Store::Save();
  EXPECT_EQ(io::ReadTextFile(folder / "game.progress.data"), R"({"level":2})");

  Store::Load(0);
  Store::data().Level += 4;
  Store::Save();
  EXPECT_EQ(io::ReadTextFile(folder / "game.progress0.data"), R"({"level":5})");

  engine.Restart();
  EXPECT_EQ(Store::data().Level, 2);
  io::ReplaceFile(Store::GetPath(3), "{oops");
  Store::Load(3);
  EXPECT_EQ(Store::data().Level, 1);
}

}  // namespace
}  // namespace CoreKit::Util
