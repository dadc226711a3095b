/*
 * Builds the settings and packaged files that the common hub reads, then starts it. The files are
 * written once, in the constructor, after the base has installed the device; `BootHub` runs again
 * at each restart. `TestSettings` and the code that enciphers the files draw on the same key
 * constants, so a key has to be changed in its constant, not in one of the two places.
 */
#include "tests/support/test_hub.h"

#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/base/io/file.h"
#include "orvalis/common/agents/common_agent.h"
#include "orvalis/common/agents/concrete_log.h"
#include "orvalis/common/config/internal/common_config_manager.h"
#include "orvalis/common/config/internal/current_bundle_version.h"
#include "orvalis/common/storage/concrete_data_file_agent.h"
#include "orvalis/common/storage/concrete_json.h"
#include "sandbox/rpc/base_servers.h"
#include "tests/support/test_distro.h"

namespace Orvalis::test {

BuildSettings TestSettings() {
  constexpr const char* kPassPhrase = "test-only";
  BuildSettings settings;
  // A scrambled key travels with its pass phrase, from which the reader gets the clear key back.
  settings.CommonConfigKey = {crypto::XorScramble(kCommonConfigKey, kPassPhrase), kPassPhrase};
  settings.DistroConfigKey = {crypto::XorScramble(kDistroConfigKey, kPassPhrase), kPassPhrase};
  settings.ProjectConfigPassword = kProjectConfigPassword;
  settings.BridgeIv = {crypto::XorScramble(kBridgeIv, kPassPhrase), kPassPhrase};
  settings.HttpsHostPrefixes = {"account.", "identity."};
  // Taken from the sandbox's own constant, so the address service is looked for where
  // `BaseServers` offers it.
  settings.AddressServiceHost = sandbox::BaseServers::kAddressService.Host;
  settings.WebMessageKey = "test-message-key";
  settings.WebsiteUrl = "https://www.orvalis.test";
  settings.AccountWebHost = "https://account.orvalis.test";
  settings.AccountWebDevHost = "https://account.orvalis.dev";
  settings.DevelopmentDomain = ".orvalis.dev";
  return settings;
}

void InstallServiceCoreAgents() {
  namespace Libs = Services::Core::Libs;
  Libs::LogHelper::Instance().Init(std::make_shared<Libs::ConcreteLog>());
  Libs::LogHelper::SetIsShowLog(true);
  Libs::JsonHelper::Instance().Inject(std::make_shared<Libs::ConcreteJson>());
  const auto storage = std::make_shared<Libs::ConcreteDataFileAgent>();
  // One storage object serves both roles, so they share their data.
  Libs::DataHelper::Instance().Init(storage, storage);
}

// The base gets a copy of `NativeLayer` before the options are moved. If it is empty, `TestEngine`
// installs the sandbox's native side.
TestHub::TestHub(HubOptions options) : TestEngine(options.NativeLayer), options_(std::move(options)) {
  io::ReplaceFile(HostCommon::CommonConfigManager::ChannelNamePath(),
                  crypto::EncryptDesText(options_.Config, kCommonConfigKey, ""));
  io::ReplaceFile(HostCommon::CurrentBundleVersion::path(), R"({"version": "1.4.0", "bundleVersionCode": 140})");
  BootHub();
}

void TestHub::Restart() {
  // Writes no files, so what a test has changed in them since the start takes effect now.
  TestEngine::Restart();
  BootHub();
}

void TestHub::BootHub() const {
  // The settings hold the key to the common configuration, so they must be in place before `Init`.
  BuildSettings::Install(options_.Settings);
  Log::LogHelper::SetIsShowLog(true);
  if (options_.Start) HostCommon::CommonAgent::Init();
}

}  // namespace Orvalis::test
