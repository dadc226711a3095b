#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "desktop/options/option_panel_view.h"
#include "orvalis/base/io/file.h"
#include "orvalis/framework/debug/debug_options.h"
#include "orvalis/native_bridge/config/sdk_config_manager.h"
#include "orvalis/platform/hot_update/metadata.h"
#include "orvalis/platform/options/option_panel.h"
#include "orvalis/platform/ui/graphics/graphic.h"
#include "sandbox/player/player.h"
#include "tests/launcher/whole_game.h"

namespace Orvalis::test {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Module = GameBuild::Module;

constexpr const char* kEarliest = "Mon, 01 Jan 1601 00:00:00 GMT";

TEST(GameStart, OfflineWithASilentHubStartsThePackagedModuleAfterThirtyPolls) {
  CoreOptions options = LauncherOptions();
  options.Bridge.Channel.Initialises = false;
  WholeGame game(options);
  game.Device().SetReachability(Reachability::None);
  game.Launch();
  game.AdvanceUntil([&] { return game->SceneName() == "SceneTest"; });
  EXPECT_EQ(game.Polls(), 30);
  EXPECT_TRUE(game.Console().Contains("Download :No patch address is configured")) << "the location is empty";
  EXPECT_EQ(RunToScene(game), "packaged");
  EXPECT_THAT(game.PatchRequests(), IsEmpty());
}

TEST(GameStart, ADebugBuildWithTheLocalPatchRunsWhatIsStoredAndAsksForNothing) {
  WholeGame game;
  game.Backend().Patches.Publish(kPatchName, game.PackPatch(Module::Patched), kPublished);
  game.Launch();
  ASSERT_EQ(RunToScene(game), "patched");

  // The developer presses "Hotfix本地" in the host's option panel, and starts the game again.
  const auto pressInPanel = [&game](const std::string& label) {
    sandbox::Player player([&game] { game.Frame(); });
    brinnet::DebugOptions::Register(options::OptionPanel::Current());
    desktop::OptionPanelView::Open();
    game.Frame();
    const std::string list = "OptionPanel/Card/Categories/Viewport/Content/";
    player.Click(list + std::string(brinnet::DebugOptions::CheatsRestoreCategory));
    player.Click("OptionPanel/Card/Options/Viewport/Content/" + label);
  };
  pressInPanel("Hotfix本地");
  // A newer patch, which a download would bring.
  game.Backend().Patches.Publish(kPatchName, game.PackPatch(Module::Packaged, 2), kPublished + 60);
  game.SetVersionRecord(R"("version": "1.0", "releaseType": "Debug")");
  game.Restart();
  game.Launch();
  // Before the first scene replaces the launcher's.
  game.RunUntil([&] { return game.Console().Contains("The game logic starts: "); });
  const ui::Color logo = game.logo->GetComponent<ui::Graphic>()->GetColor();
  EXPECT_EQ(std::tie(logo.R, logo.G, logo.B, logo.A), std::tuple(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(RunToScene(game), "patched");
  EXPECT_EQ(game.PatchRequests().size(), 1u) << "only the first start asked";

  pressInPanel("Hotfix远程");
  game.Restart();
  game.Launch();
  EXPECT_EQ(RunToScene(game), "packaged") << "the newer patch";
  EXPECT_EQ(game.PatchRequests().size(), 2u);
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
    options.PinsAccountHost = false;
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

/// Copies the files below `from` to `to`, with their times.
void CopyWithTimes(const fs::path& from, const fs::path& to) {
  if (!fs::exists(from)) return;
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path target = to / fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(target);
    } else if (entry.is_regular_file()) {
      fs::create_directories(target.parent_path());
      fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
      fs::last_write_time(target, entry.last_write_time());
    }
  }
}

/// What went wrong in a start of its own process, one line each.
using Findings = std::string;

void Check(Findings& findings, bool holds, std::string_view what) {
  if (!holds) findings += std::string(what) + "\n";
}

/// Runs `start` in a new process on a device whose persistent data is what the earlier starts left in `disk`, and
/// leaves there what it left. Gives what went wrong there.
Findings StartAsAProcess(const fs::path& disk, const crypto::Ed25519KeyPair& key,
                         const std::function<void(WholeGame&, Findings&)>& start) {
  int report[2];
  if (pipe(report) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    Findings findings;
    try {
      WholeGame game(LauncherOptions(), key);
      CopyWithTimes(disk, game.DataFolder() / "persistent");
      start(game, findings);
      if (!findings.empty()) {
        for (const std::string& line : game.Console().Lines()) findings += "  " + line + "\n";
      }
      fs::remove_all(disk);
      CopyWithTimes(game.DataFolder() / "persistent", disk);
    } catch (const std::exception& error) {
      findings += std::string("threw: ") + error.what();
    }
    const bool sent = write(report[1], findings.data(), findings.size()) == static_cast<ssize_t>(findings.size());
    _exit(sent ? 0 : 1);  // Never back into the test runner, which would run the other tests again.
  }
  close(report[1]);
  Findings findings;
  char buffer[4096];
  for (ssize_t read_ = 0; (read_ = read(report[0], buffer, sizeof buffer)) > 0;) findings.append(buffer, read_);
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) findings += "the process did not end well";
  return findings;
}

/// The module that ran, once the first scene is open.
std::string ModuleOfTheStart(WholeGame& game, Findings& findings) {
  game.Launch();
  const std::string module = RunToScene(game);
  Check(findings, game->SceneName() == "SceneTest", "the first scene is not open");
  return module;
}

void FirstStart(WholeGame& game, Findings& findings) {
  game.Backend().Patches.Publish(kPatchName, game.PackPatch(Module::Patched), kPublished);
  Check(findings, ModuleOfTheStart(game, findings) == "patched", "not the patch's module");
  Check(findings, game.Console().Contains("The game logic finds the SDK started."), "the module has an SDK of its own");
  const auto metadata = hot_update::LoadedMetadata();
  Check(
      findings,
      metadata.size() == 1 && metadata[0] == hot_update::MetadataRecord{"Core", hot_update::MetadataMode::SuperSet, 25},
      "not the metadata of the build's list");

  // The configurator is one of the services, the patch host is not.
  const sandbox::Request configurator = game.Server().LastRequest("/Configurator/*");
  Check(findings, configurator.Header("x-game-lang") == "English" && configurator.Header("x-distro-id"),
        "the configurator request lacks the context's headers");
  const auto patch = game.PatchRequests();
  Check(findings, patch.size() == 1, "not one patch request");
  if (patch.size() != 1) return;
  Check(findings, patch[0].Header("If-Modified-Since") == kEarliest, "the patch request is not dated 1601");
  for (const auto& [name, value] : configurator.Headers) {
    const bool ours = name.starts_with("x-") || name == "Authorization";
    Check(findings, !ours || !patch[0].Header(name), "the patch request carries " + name);
  }
}

void SecondStart(WholeGame& game, Findings& findings) {
  game.Backend().Patches.Publish(kPatchName, game.PackPatch(Module::Patched), kPublished);
  Check(findings, ModuleOfTheStart(game, findings) == "patched", "not the stored patch's module");
  Check(findings, game.Console().Contains("Download " + game.PatchUrl() + ":status code NotModified"),
        "not answered 304");
}

/// A newer patch, which would start the packaged module if it were taken, is spoilt on its way.
void StartWithABadDownload(WholeGame& game, Findings& findings, sandbox::PatchFault fault) {
  game.Backend().Patches.Publish(kPatchName, game.PackPatch(Module::Packaged, 2), kPublished + 60);
  game.Backend().Patches.SpoilNext(kPatchName, fault);
  Check(findings, ModuleOfTheStart(game, findings) == "patched", "not the old patch's module");
  Check(findings, game.PatchRequests().size() == 1, "not one patch request");
}

TEST(GameStart, InProcessesOfTheirOwnDownloadsThePatchThenGets304ThenKeepsItThroughBadDownloads) {
  TempFolder disk;
  const crypto::Ed25519KeyPair key = crypto::GenerateEd25519KeyPair();
  const fs::path persistent = disk.Path() / "persistent";
  const fs::path stored = persistent / "patches" / kPatchName;
  const DateTime published = DateTimeOffset::FromUnixTimeSeconds(kPublished).UtcDateTime();

  EXPECT_EQ(StartAsAProcess(persistent, key, FirstStart), "");
  ASSERT_TRUE(fs::exists(stored));
  EXPECT_EQ(io::LastWriteTimeUtc(stored), published);
  const std::string patch = io::ReadTextFile(stored);

  EXPECT_EQ(StartAsAProcess(persistent, key, SecondStart), "");

  for (const sandbox::PatchFault fault :
       {sandbox::PatchFault::Cut, sandbox::PatchFault::Tamper, sandbox::PatchFault::MisSign}) {
    SCOPED_TRACE(static_cast<int>(fault));
    const auto start = [fault](WholeGame& game, Findings& findings) { StartWithABadDownload(game, findings, fault); };
    EXPECT_EQ(StartAsAProcess(persistent, key, start), "");
    EXPECT_TRUE(io::ReadTextFile(stored) == patch) << "the stored patch changed";
    EXPECT_EQ(io::LastWriteTimeUtc(stored), published);
  }
}

}  // namespace
}  // namespace Orvalis::test
