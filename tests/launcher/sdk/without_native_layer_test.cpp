#include <boost/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/paint/text_shaper.h"
#include "orvalis/accounts/ui_hooks/account_views.h"
#include "orvalis/base/io/file.h"
#include "orvalis/common/storage/concrete_data_file_agent.h"
#include "orvalis/launcher/sdk/orvalis_sdk.h"
#include "orvalis/launcher/sdk/orvalis_service.h"
#include "orvalis/native_bridge/files/file_util.h"
#include "orvalis/native_bridge/register.h"
#include "orvalis/net/register.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/device/device_host.h"
#include "orvalis/platform/native/value.h"
#include "orvalis/platform/register.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/service_core/register.h"
#include "sandbox/backend/backend.h"
#include "sandbox/web_view/web_views.h"
#include "tests/accounts/sdk/account_fixture.h"
#include "tests/support/console_log.h"
#include "tests/support/shell.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_distro.h"
#include "tests/support/test_hub.h"
#include "tests/support/test_runtime.h"

namespace Orvalis::test {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::IsEmpty;

/// Players of this store sign in as guests, and its build names no native agent.
constexpr std::string_view kDesktopDistro = R"({
  "id": "demo", "name": "Demo", "version": "1.4.0",
  "distro": {"id": "desktop", "name": "Desktop", "grantTypes": [{"type": "Guest"}]}})";

/// The least device a desktop game writes: folders below one root, a fixed screen, and the console into a log.
class PlainDevice final : public DeviceHost {
 public:
  PlainDevice(const std::filesystem::path& root, ConsoleLog& log) : root_(root), log_(log) {
    for (const char* folder : {"persistent", "private", "data", "packaged"})
      std::filesystem::create_directories(root / folder);
  }

  DeviceFolders Folders() override {
    return {root_ / "persistent", root_ / "private", root_ / "data", root_ / "packaged"};
  }
  DeviceLocale Locale() override { return {"English", "en-GB", "en-GB", "GB"}; }
  std::string UniqueId() override { return "desktop-7f3c21"; }
  std::string ApplicationVersion() override { return "2.0.0"; }
  RunMode Mode() override { return {}; }  // A release build, played on a player's own machine.
  ScreenState Screen() override { return {1280, 720, ScreenOrientation::LandscapeLeft, {0, 0, 1280, 720}}; }
  Reachability NetworkReachability() override { return Reachability::Local; }
  bool IsAnyInterfaceUp() override { return true; }
  bool HasPackagedFile(const std::filesystem::path& name) override {
    return std::filesystem::is_regular_file(root_ / "packaged" / name);
  }
  Bytes ReadPackagedFile(const std::filesystem::path& name) override { return io::ReadFile(root_ / "packaged" / name); }
  void RequestOrientation(ScreenOrientation) override {}
  void OpenUrl(std::string_view) override {}
  Task<> Ping(std::string) override { return Task<>::Completed(); }
  void PrintLine(console::LogType type, std::string_view message, std::string_view) noexcept override {
    log_.Add(type, message);
  }

 private:
  const std::filesystem::path root_;
  ConsoleLog& log_;
};

/// A desktop game as its own host puts it together: a runtime, its device, no native layer, its build settings and its
/// packaged configuration, the rooms it uses, and the engine. Its services are the sandbox backend's.
class DesktopGame {
 public:
  explicit DesktopGame(std::string_view distro = kDesktopDistro) {
    device::Install(std::make_shared<PlainDevice>(folder_.Path(), console_));
    BuildSettings settings = TestSettings();
    settings.ServiceApiUrl = sandbox::Backend::kUrl;
    settings.Pins.Domains.push_back(sandbox::Backend::kHost);
    settings.Pins.TrustedRootCertHashes.push_back(backend_.Root().Thumbprint());
    BuildSettings::Install(std::move(settings));
    PackageDistroConfig(distro);
    backend_.Connect();

    assets::AddResourceRoot(ORVALIS_ASSETS_FOLDER);
    assets::AddResourceRoot(ORVALIS_SANDBOX_ASSETS_FOLDER);
    sandbox::WebViews::Install();
    RegisterPlatform();
    ui::SetTextShaper(desktop::MakeTextShaper());

    Services::Accounts::AccountViews::Install(views_);
    RegisterNativeBridge();
    RegisterNet();
    RegisterServiceCore();
    engine_.emplace();
    engine_->Start();
    Frame();
  }

  ~DesktopGame() { engine_.reset(); }

  const std::filesystem::path& Folder() const { return folder_.Path(); }

  void Frame() {
    runtime_.Advance(20ms);
    engine_->Frame(20ms);
  }

  /// Runs frames of no length until `condition` holds, so that no time-out overtakes a socket.
  void RunUntil(const std::function<bool()>& condition) {
    WaitUntil([&] {
      engine_->Frame({});
      return condition();
    });
  }

  template <class T>
  T Await(Task<T> task) {
    RunUntil([&] { return task.IsDone(); });
    return std::move(task).Wait();
  }

  ConsoleLog& Console() { return console_; }
  sandbox::Backend& Backend() { return backend_; }

 private:
  ConsoleLog console_;
  TempFolder folder_;
  TestRuntime runtime_;
  sandbox::Backend backend_{runtime_.Clock()};
  std::shared_ptr<Services::Accounts::test::FakeAccountViews> views_ =
      std::make_shared<Services::Accounts::test::FakeAccountViews>();
  std::optional<Engine> engine_;
};

std::string CredentialId(const sandbox::Request& login) {
  const auto credential = boost::json::parse(boost::json::parse(login.Body).at("credential").as_string());
  return std::string(credential.at("UniqueId").as_string());
}

TEST(WithoutNativeLayer, TheServicesStartAndAGuestSignsInUnderTheDevicesOwnId) {
  DesktopGame game;
  OrvalisSDK& sdk = OrvalisSDK::Instance();
  game.Await(sdk.Init());
  int signedIn = 0;
  sdk.Login([&] { ++signedIn; });
  game.RunUntil([&] { return signedIn == 1; });
  EXPECT_TRUE(sdk.LegalLogin());

  // There is no platform id, so the device's own stands in, hashed as the editor hashes it.
  const std::string hash =
      RunShell(game.Folder(), "printf desktop-7f3c21 | openssl md5 -binary | openssl md5 -binary | base64");
  const sandbox::Request login = game.Backend().Server().LastRequest("/UserAuth/Login");
  EXPECT_EQ(login.Header("x-unique-id"), hash.substr(0, 22));
  EXPECT_EQ(CredentialId(login), hash.substr(0, 22));

  sdk.Logout();
  game.Frame();
  EXPECT_EQ(sdk.Service()->Core()->Context().Token(), "");
  EXPECT_THAT(game.Console().Errors(), IsEmpty());
}

TEST(WithoutNativeLayer, AnAccountAgentOfTheBuildIsWaitedForAndThenLeftOut) {
  DesktopGame game(R"({"distro": {"grantTypes": [{"type": "Guest"}], "buildConfig": {"accountAgentConfigs": [
    {"hostAgent": "AndroidAccountAgent", "universalType": "Google", "androidAgentInfo": {"androidAgent": "GoogleAccount"}}]}}})");
  const Task<> init = OrvalisSDK::Instance().Init();
  for (int frame = 0; frame < 1000 && !init.IsDone(); ++frame) game.Frame();
  ASSERT_TRUE(init.IsDone());
  EXPECT_FALSE(init.Failure());
  EXPECT_THAT(game.Console().Errors(), Contains("agentHub not ready... False").Times(30));
}

TEST(WithoutNativeLayer, ABlendedDistributionCannotAskForItsChannelAndSaysWhy) {
  DesktopGame game(R"({"distro": {"id": "blend", "subDistroIds": {"11": {"id": "store-11"}}}})");
  try {
    game.Await(OrvalisSDK::Instance().Init());
    ADD_FAILURE() << "The start went on without the channel.";
  } catch (const native::Failure& failure) {
    EXPECT_STREQ(failure.what(), "This host has no native layer, which callGetChannelId needs.");
  }
}

TEST(WithoutNativeLayer, TheFilesFolderIsThePersistentOneAndTheConsoleHearsItOnce) {
  DesktopGame game;
  HostCommon::Wrapper::ConcreteDataFileAgent files;
  for (int ask = 0; ask < 3; ++ask) {
    EXPECT_EQ(files.InternalPersistentPath(), game.Folder() / "persistent");
    EXPECT_EQ(CoreKit::Util::FileUtil::InternalPersistentPath(), game.Folder() / "persistent");
  }
  const auto said = [&] {
    int lines = 0;
    for (const std::string& line : game.Console().Infos()) lines += line.find("has no native layer") != line.npos;
    return lines;
  };
  EXPECT_EQ(said(), 1);
  EXPECT_THAT(game.Console().Errors(), IsEmpty());
}

}  // namespace
}  // namespace Orvalis::test
