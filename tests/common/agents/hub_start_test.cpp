/*
 * Starts the hub from encrypted configuration files and checks what ends up installed, what is
 * logged and what a failed start leaves behind. The openssl command encrypts and decrypts the
 * files independently of the code under test. The fixture creates its hub without starting it, so
 * each test can prepare files first and then call CommonAgent::Init. Configuration and wrapper are
 * shared state: once set, they are replaced only when forced.
 */
#include <gmock/gmock.h>

#include "orvalis/base/crypto/crypto_error.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/json/error.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/common/agents/common_agent.h"
#include "orvalis/common/agents/concrete_log.h"
#include "orvalis/common/config/common_wrapper.h"
#include "orvalis/common/config/internal/common_config_manager.h"
#include "orvalis/common/config/internal/current_bundle_version.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/common/url/url.h"
#include "tests/support/shell.h"
#include "tests/support/test_hub.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using Common::CommonConfig;
using Common::CommonWrapper;
using HostCommon::CommonAgent;
using HostCommon::CommonConfigManager;
using HostCommon::CurrentBundleVersion;

constexpr const char* kHttpsConfig =
    R"({"ChannelName":"渠道","IsUseDefaultServerIP":true,"DefaultLoginIPs":["10.0.0.1:7100"],"GameName":"demo",)"
    R"("GameVersion":"0.0.1","UseHttps":true})";

struct HubStart : Test {
  static std::string OpenSsl(const std::string& arguments) {
    // OpenSSL 3 keeps DES in its legacy provider, so that one is loaded beside the default. With
    // -a and -A the cipher text is Base64 on a single line.
    return RunShell(device::PackagedFolder(), "openssl enc -des-cbc -provider legacy -provider default -a -A -K " +
                                                  text::ToHex(AsBytes(kCommonConfigKey)) + "00 -iv 0000000000000000 " +
                                                  arguments);
  }

  static void Package(std::string_view config) {
    io::ReplaceFile(device::PackagedFolder() / "clear.json", config);
    OpenSsl("-in clear.json -out cmjax.bytes");
  }

  // The result shows which configuration is installed: with UseHttps the scheme is https and 10000
  // is added to the port, so 7233 becomes 17233.
  static std::string AddressUrl() { return Utils::Url().SetHostname("10.0.0.1").SetPort(7233).ToString(); }

  TestHub hub{{.Start = false}};
};

TEST_F(HubStart, InstallsThePackagedConfigurationWithTheBundlesVersion) {
  Package(kHttpsConfig);
  CommonAgent::Init("");
  // A second start is ignored without a log line, so the channel name stays the packaged one.
  CommonAgent::Init("too late");

  const auto config = CommonConfig::Config();
  EXPECT_EQ(config->GameName(), "demo");
  EXPECT_EQ(config->ChannelName(), "渠道");
  // The bundle's version wins over the 0.0.1 in the packaged file.
  EXPECT_EQ(config->GameVersion(), "1.4.0");
  EXPECT_TRUE(config->IsUseDefaultServerIP());
  EXPECT_THAT(config->DefaultLoginIPs(), ElementsAre("10.0.0.1:7100"));
  EXPECT_EQ(CurrentBundleVersion::currentBundleVersion().bundleVersionCode, 140);
  EXPECT_EQ(AddressUrl(), "https://10.0.0.1:17233/");
  EXPECT_THAT(hub.Console().Lines(), IsEmpty());
}

TEST_F(HubStart, FailsOnABadFileAndSucceedsOnceItIsMended) {
  io::ReplaceFile(CommonConfigManager::ChannelNamePath(), "not Base64!");
  EXPECT_THROW(CommonAgent::Init(), crypto::CryptoError);
  EXPECT_THAT(hub.Console().Errors(), ElementsAre(StartsWith("Decrypt err ")));

  std::filesystem::remove(CommonConfigManager::ChannelNamePath());
  EXPECT_THROW(CommonAgent::Init(), crypto::CryptoError);
  // This decrypts well but holds an array where an object is needed, so the failure now comes from
  // the JSON step.
  Package("[1]");
  EXPECT_THROW(CommonAgent::Init(), json::Error);
  // No failed attempt marks the agent as started, which is why Init can simply be called again
  // below.
  EXPECT_FALSE(CommonAgent::IsInit());

  Package(kHttpsConfig);
  // A channel name passed to Init takes precedence over the one in the file.
  CommonAgent::Init("store");
  EXPECT_EQ(CommonConfig::Config()->ChannelName(), "store");
  EXPECT_EQ(AddressUrl(), "https://10.0.0.1:17233/");
}

TEST_F(HubStart, KeepsTheDefaultConfigurationThatAnEarlyUrlInstalled) {
  Package(kHttpsConfig);
  // The log proxy is set by hand so that errors raised before Init reach the console. Init then
  // sets it again, which accounts for the second error below.
  Log::LogHelper::Instance().Init(std::make_shared<HostCommon::Wrapper::ConcreteLog>());
  // Asking for a URL before any configuration is set installs a default one, without HTTPS.
  EXPECT_EQ(AddressUrl(), "http://10.0.0.1:7233/");

  CommonAgent::Init();
  EXPECT_EQ(AddressUrl(), "http://10.0.0.1:7233/");
  // The configuration from the file is refused, yet the one in place still receives the bundle's
  // version.
  EXPECT_EQ(CommonConfig::Config()->GameVersion(), "1.4.0");
  EXPECT_THAT(hub.Console().Errors(),
              ElementsAre(StartsWith("访问CommonConfig的时候没有设置Config"), StartsWith("请勿重复设置log代理"),
                          StartsWith("请勿重复设置CommonConfig")));

  // The manager still holds the loaded configuration; the true argument forces it in over the
  // default.
  CommonConfig::SetConfig(CommonConfigManager::CommonConfig(), true);
  EXPECT_EQ(AddressUrl(), "https://10.0.0.1:17233/");
}

TEST_F(HubStart, FallsBackOnTheDefaultVersion) {
  const struct {
    const char* Content;
    bool InEditor;
    // Broken JSON and a missing file each log one error, in the editor or not; a file holding null
    // falls back silently.
    bool Logged;
  } cases[] = {{"{oops", false, true}, {"null", false, false}, {nullptr, false, true}, {nullptr, true, true}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Content ? row.Content : "no file");
    // A started agent ignores Init, so each row needs a fresh start. The console is cleared so
    // that errors are counted per row.
    hub.Restart();
    hub.Console().Clear();
    hub.Device().Edit([&](sandbox::DeviceFacts& facts) { facts.Mode.IsEditor = row.InEditor; });
    std::filesystem::remove(CurrentBundleVersion::path());
    if (row.Content) io::ReplaceFile(CurrentBundleVersion::path(), row.Content);

    CommonAgent::Init();
    EXPECT_EQ(CommonConfig::Config()->GameVersion(), "2.2.1");
    EXPECT_EQ(hub.Console().Errors().size(), row.Logged ? 1U : 0U);
  }
}

TEST_F(HubStart, SavesWhatADerivedConfigurationAnswersInTheFormatItLoads) {
  // The override has no stored field behind it, so finding true in the file proves that saving
  // asks the virtual methods.
  struct GameConfig : CommonConfig {
    bool UseHttps() const override { return true; }
  } config;
  config.SetGameName("saved");
  CommonAgent::Init();

  CommonConfigManager::SaveCommonConfig(config);
  EXPECT_EQ(OpenSsl("-d -in cmjax.bytes"),
            R"({"ChannelName":"","IsUseDefaultServerIP":false,"DefaultLoginIPs":[],"GameName":"saved",)"
            R"("GameVersion":"","UseHttps":true})");
  // Saving leaves the loaded configuration alone; only an explicit load picks up the new file.
  EXPECT_EQ(CommonConfigManager::CommonConfig()->GameName(), "demo");
  CommonConfigManager::LoadCommonConfig();
  EXPECT_EQ(CommonConfigManager::CommonConfig()->GameName(), "saved");
}

TEST(DeviceRecord, IsTheBaseOneUntilAnotherIsForcedIn) {
  struct Phone : CommonWrapper {
    std::string DeviceId() const override { return "42"; }
    std::string LanguageCode() const override { return "zh"; }
  };
  TestHub hub;
  EXPECT_TRUE(CommonWrapper::Wrapper()->IsNetworkReachability());
  hub.Device().Edit([](sandbox::DeviceFacts& facts) { facts.IsAnyInterfaceUp = false; });
  EXPECT_FALSE(CommonWrapper::Wrapper()->IsNetworkReachability());

  // Reading the wrapper above already installed the base one, so this unforced call is refused and
  // logged.
  CommonWrapper::SetWrapper(std::make_shared<Phone>());
  EXPECT_EQ(CommonWrapper::Wrapper()->DeviceId(), "default_device_id");
  EXPECT_THAT(hub.Console().Errors(), ElementsAre(StartsWith("访问CommonWrapper"), StartsWith("请勿重复设置")));

  CommonWrapper::SetWrapper(std::make_shared<Phone>(), true);
  EXPECT_EQ(CommonWrapper::Wrapper()->ToString(), "渠道名_设备码，设备码42,当前语言码zh");
}

}  // namespace
}  // namespace Orvalis::test
