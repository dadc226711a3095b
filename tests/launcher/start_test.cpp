#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "orvalis/base/io/file.h"
#include "orvalis/native_bridge/config/sdk_config_manager.h"
#include "orvalis/platform/device/preferences.h"
#include "orvalis/platform/hot_update/metadata.h"
#include "orvalis/platform/ui/graphics/graphic.h"
#include "tests/launcher/whole_game.h"

namespace Orvalis::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Module = GameBuild::Module;

constexpr const char* kEarliest = "Mon, 01 Jan 1601 00:00:00 GMT";

TEST(GameStart, AsksTheConfiguratorWhereThePatchLiesRunsItAndOnTheNextStartGets304) {
  WholeGame game;
  game.Backend().Patches.Publish(kPatchName, game.PackPatch(Module::Patched), kPublished);
  game.Launch();
  EXPECT_EQ(RunToScene(game), "patched");
  EXPECT_EQ(game->SceneName(), "SceneTest");
  EXPECT_THAT(hot_update::LoadedMetadata(),
              ElementsAre(hot_update::MetadataRecord{"Core", hot_update::MetadataMode::SuperSet, 25}));
  EXPECT_EQ(io::LastWriteTimeUtc(game.StoredPatch()), DateTimeOffset::FromUnixTimeSeconds(kPublished).UtcDateTime());

  // The configurator is one of the services, the patch host is not.
  const sandbox::Request configurator = game.Server().LastRequest("/Configurator/*");
  EXPECT_EQ(configurator.Header("x-game-lang"), "English");
  EXPECT_TRUE(configurator.Header("x-distro-id"));
  ASSERT_EQ(game.PatchRequests().size(), 1u);
  const sandbox::Request patch = game.PatchRequests()[0];
  EXPECT_EQ(patch.Header("If-Modified-Since"), kEarliest);
  for (const auto& [name, value] : configurator.Headers) {
    if (name.starts_with("x-") || name == "Authorization") EXPECT_EQ(patch.Header(name), std::nullopt) << name;
  }

  game.Restart();
  game.Launch();
  EXPECT_EQ(RunToScene(game), "patched");
  ASSERT_EQ(game.PatchRequests().size(), 2u);
  EXPECT_EQ(game.PatchRequests()[1].Header("If-Modified-Since"), sandbox::PatchHost::HttpDate(kPublished));
  EXPECT_TRUE(game.Console().Contains("Download " + game.PatchUrl() + ":status code NotModified"));
}

TEST(GameStart, OfflineWithASilentHubStartsThePackagedModuleAfterThirtyPolls) {
  CoreOptions options = LauncherOptions();
  options.Bridge.Channel.Initialises = false;
  WholeGame game(options);
  game.Device().SetReachability(Reachability::None);
  game.Launch();
  game.AdvanceUntil([&] { return game->SceneName() == "SceneTest"; });
  EXPECT_EQ(game.Polls(), 30);
  EXPECT_TRUE(game.Console().Contains("Download :")) << "the location is empty";
  EXPECT_EQ(RunToScene(game), "packaged");
  EXPECT_THAT(game.PatchRequests(), IsEmpty());
}

TEST(GameStart, ADebugBuildWithTheLocalPatchRunsWhatIsStoredAndAsksForNothing) {
  WholeGame game;
  game.Backend().Patches.Publish(kPatchName, game.PackPatch(Module::Patched), kPublished);
  game.Launch();
  ASSERT_EQ(RunToScene(game), "patched");

  // A newer patch, which a download would bring.
  game.Backend().Patches.Publish(kPatchName, game.PackPatch(Module::Packaged), kPublished + 60);
  game.SetVersionRecord(R"("version": "1.0", "releaseType": "Debug")");
  game.Restart();
  preferences::SetInt(Launch::LoadDll::kLocalPatchKey, 1);
  game.Launch();
  // Before the first scene replaces the launcher's.
  game.RunUntil([&] { return game.Console().Contains("The game logic starts: "); });
  const ui::Color logo = game.logo->GetComponent<ui::Graphic>()->GetColor();
  EXPECT_EQ(std::tie(logo.R, logo.G, logo.B, logo.A), std::tuple(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(RunToScene(game), "patched");
  EXPECT_EQ(game.PatchRequests().size(), 1u);
}

TEST(GameStart, AFailedSdkStartIsReportedAndNothingIsFetchedOrOpened) {
  WholeGame game;
  game.Backend().Patches.Publish(kPatchName, game.PackPatch(Module::Patched), kPublished);
  // A build without its distribution configuration.
  std::filesystem::remove(CoreKit::Config::SdkConfigManager::GameConfigPath());
  CoreKit::Config::SdkConfigManager::SetGameConfig(nullptr);
  game.Launch();
  game.Advance(TimeSpan::FromSeconds(60), TimeSpan::FromSeconds(1));
  EXPECT_THAT(game.Console().Lines(console::LogType::Exception), ElementsAre(HasSubstr("没有配置游戏配置")));
  EXPECT_THAT(game.Server().Requests(), IsEmpty());
  EXPECT_NE(game->SceneName(), "SceneTest");
  EXPECT_FALSE(std::filesystem::exists(game.StoredPatch()));
}

TEST(GameStart, TheServicesCertificateCheckDecidesTheDownload) {
  // The services answer at the account host, which is not pinned; the patch lies at the pinned backend host, whose
  // root the device trusts in any case.
  for (const bool pinsRoot : {false, true}) {
    SCOPED_TRACE(pinsRoot ? "the build pins the root" : "the build does not pin the root");
    CoreOptions options = LauncherOptions();
    options.PinsBackend = pinsRoot;
    options.Bridge.Common.Settings.ServiceApiUrl = std::string("https://") + sandbox::Backend::kAccountHost + "/";
    WholeGame game(options);
    game.Backend().Patches.Publish(kPatchName, game.PackPatch(Module::Patched), kPublished);
    game.Launch();
    EXPECT_EQ(RunToScene(game), pinsRoot ? "patched" : "packaged");
    EXPECT_TRUE(game.Server().LastRequest("/Configurator/*").Header("x-game-lang"));
    EXPECT_EQ(game.PatchRequests().size(), pinsRoot ? 1u : 0u) << "a refused handshake sends no request";
    EXPECT_EQ(std::filesystem::exists(game.StoredPatch()), pinsRoot);
  }
}

}  // namespace
}  // namespace Orvalis::test
