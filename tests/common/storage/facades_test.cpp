#include <gmock/gmock.h>

#include <thread>

#include "orvalis/base/io/file.h"
#include "orvalis/common/agents/concrete_log.h"
#include "orvalis/common/storage/concrete_data_file_agent.h"
#include "orvalis/common/storage/data_helper.h"
#include "orvalis/common/storage/json_helper.h"
#include "orvalis/common/storage/resources_helper.h"
#include "orvalis/platform/device/preferences.h"
#include "tests/support/test_hub.h"

namespace Orvalis::test {
namespace {

using namespace testing;
namespace fs = std::filesystem;
namespace Libs = Services::Core::Libs;

struct Player {
  std::string Name;
  std::optional<int> Level;

  bool operator==(const Player&) const = default;
  static constexpr auto kFields = std::tuple{json::Field("Name", &Player::Name), json::Field("Level", &Player::Level)};
};

const Player kAnn{"安"};
constexpr const char* kAnnIndented = "{\n  \"Name\": \"安\",\n  \"Level\": null\n}";

struct Facades : Test {
  TestHub hub;
  Data::DataHelper& data = Data::DataHelper::Instance();
  Utils::JsonHelper& jsonHelper = Utils::JsonHelper::Instance();
};

TEST_F(Facades, FamiliesShareOnePreferenceStore) {
  InstallServiceCoreAgents();
  auto& core = Libs::DataHelper::Instance();
  EXPECT_EQ(data.GetObject<Player>("player"), std::nullopt);
  EXPECT_EQ(data.GetInt("count", 3), 3);

  data.SetObject("player", kAnn);
  data.SetInt("count", 7);
  data.SetFloat("volume", 0.5F);
  EXPECT_EQ(core.GetString("player"), kAnnIndented);
  EXPECT_EQ(core.GetObject<Player>("player"), kAnn);
  EXPECT_EQ(core.GetFloat("volume"), 0.5F);
  // A value that does not read as what is asked for is none, and the console hears of it once.
  data.SetString("torn", "[[[{");
  for (int read = 0; read < 2; ++read) {
    EXPECT_EQ(core.GetObject<std::vector<int>>("player"), std::nullopt);
    EXPECT_EQ(data.GetObject<Player>("torn"), std::nullopt);
  }
  EXPECT_THAT(hub.Console().Errors(), ElementsAre(HasSubstr("player does not read"), HasSubstr("torn does not read")));

  core.DeleteKey("player");
  data.Save();
  EXPECT_THAT(io::ReadTextFile(preferences::FilePath()), AllOf(HasSubstr("count"), Not(HasSubstr("player"))));

  core.DeleteData();
  EXPECT_FALSE(data.HasKey("count"));
  EXPECT_THAT(io::ReadTextFile(preferences::FilePath()), Not(HasSubstr("count")));
}

TEST_F(Facades, WriteFilesIntoNewFoldersAndReadThemBack) {
  const fs::path file = device::PersistentFolder() / "new" / "player.json";
  data.WriteObject(kAnn, file);
  EXPECT_EQ(io::ReadTextFile(file), kAnnIndented);
  EXPECT_EQ(jsonHelper.LoadJson<Player>(file), kAnn);

  jsonHelper.SaveJson(Player{"Bo", 2}, file);
  EXPECT_EQ(data.ReadFile(file), R"({"Name":"Bo","Level":2})");

  const Bytes onlyAMark = {0xEF, 0xBB, 0xBF};
  data.WriteByte(file, onlyAMark);
  EXPECT_EQ(data.ReadByte(file), onlyAMark);
  EXPECT_EQ(data.ReadFile(file), "");
  EXPECT_EQ(data.ReadObject<Player>(file), std::nullopt);

  EXPECT_TRUE(data.Exists(file));
  data.DeleteFile(file);
  data.DeleteFile(file);
  EXPECT_FALSE(data.Exists(file));
  EXPECT_THROW(data.ReadObject<Player>(file), io::IoError);
  EXPECT_THROW(jsonHelper.LoadJson<Player>(file), io::IoError);
  EXPECT_EQ(data.ReadFile(device::PackagedFolder() / "missing.txt"), "");
}

TEST_F(Facades, RefuseToWriteWhereTheDeviceDoesNotAllowIt) {
  const fs::path packaged = device::PackagedFolder() / "a.json";
  const fs::path notPersistent = device::PrivateFolder() / "a.bin";
  const fs::path throughALink = device::PersistentFolder() / "private/b.bin";
  fs::create_directories(device::PersistentFolder());
  fs::create_directory_symlink(device::PrivateFolder(), throughALink.parent_path());
  jsonHelper.SaveJson(kAnn, packaged);
  data.WriteByte(notPersistent, Bytes{1});
  data.WriteByte(throughALink, Bytes{1});

  EXPECT_FALSE(fs::exists(packaged));
  EXPECT_FALSE(fs::exists(notPersistent));
  EXPECT_FALSE(fs::exists(throughALink));
  EXPECT_THAT(hub.Console().Errors(), ElementsAre(HasSubstr("streamingAssetsPath"), HasSubstr("persistentDataPath"),
                                                  HasSubstr("persistentDataPath")));
}

TEST_F(Facades, AskTheNativeLayerForThePrivateFolderFromAnyThread) {
  EXPECT_EQ(data.InternalPersistentPath(), device::PersistentFolder());
  EXPECT_THAT(hub.Console().Errors(), SizeIs(1));

  hub.Native().Activity().Answer("getFilesDir", &hub.Native().NewObject("File").Answer("toString", "/app/files"));
  std::jthread([&] { EXPECT_EQ(data.InternalPersistentPath(), "/app/files"); }).join();
  EXPECT_THAT(hub.Native().Misuses(), IsEmpty());
}

TEST_F(Facades, KeepTheirStorageAgentsUnlessForced) {
  data.Init(nullptr, nullptr);
  EXPECT_THAT(hub.Console().Errors(), ElementsAre(StartsWith("请勿重复设置数据代理")));
  EXPECT_FALSE(data.HasKey("key"));

  data.Init(nullptr, nullptr, true);
  EXPECT_THROW(data.HasKey("key"), InvalidOperationError);
}

TEST_F(Facades, SayWhenTheirFamilyHasNoAgent) {
  Libs::LogHelper::Instance().Init(std::make_shared<Libs::ConcreteLog>());
  const auto& coreJson = Libs::JsonHelper::Instance();
  EXPECT_EQ(coreJson.ToJson(kAnn), "");
  EXPECT_EQ(coreJson.ParseJson<Player>("{}"), std::nullopt);
  EXPECT_THAT(Libs::LogHelper::Instance().GetAllLog(),
              ElementsAre("ToJson fail, IJson is null", "ParseJson fail, IJson is null"));

  EXPECT_THROW(Libs::DataHelper::Instance().ReadFile("a"), InvalidOperationError);
  EXPECT_THROW(Services::Accounts::Utils::ResourcesHelper::Instance().Load<SceneObject>("a"), InvalidOperationError);
}

TEST_F(Facades, ToJsonOrDefaultGivesTheDefaultOnlyForAFailure) {
  EXPECT_EQ(Libs::ToJsonOrDefault<Player>(R"({"Name": "Bo", "Other": 1})", kAnn), Player{"Bo"});
  EXPECT_EQ(Libs::ToJsonOrDefault<Player>("null", kAnn), std::nullopt);
  EXPECT_EQ(Libs::ToJsonOrDefault<Player>("{oops", kAnn), kAnn);
  EXPECT_THAT(hub.Console().Lines(console::LogType::Exception), SizeIs(1));
}

TEST_F(Facades, LoadAResourceOnlyAsWhatItIs) {
  io::ReplaceFile(device::DataFolder() / "Texts" / "hello.txt", "hello");
  assets::AddResourceRoot(device::DataFolder());
  const auto& resources = Resources::ResourcesHelper::Instance();

  EXPECT_EQ(resources.Load<assets::TextAsset>("Texts/hello")->Text(), "hello");
  EXPECT_FALSE(resources.Load<SceneObject>("Texts/hello"));
  EXPECT_FALSE(resources.Load<assets::TextAsset>("Texts/missing"));
}

}  // namespace
}  // namespace Orvalis::test
