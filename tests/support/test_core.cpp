/*
 * Puts a service core on top of the bridge, with a backend and HTTP-DNS. The bridge boots without
 * starting, then the net and service core modules register, and only then does `Start` run the
 * engine and make the core.
 */
#include "tests/support/test_core.h"

#include <utility>

#include "orvalis/native_bridge/config/sdk_config_manager.h"
#include "orvalis/net/register.h"
#include "orvalis/service_core/register.h"

namespace Orvalis::test {
namespace {

BridgeOptions BridgeFor(const CoreOptions& options, const sandbox::Authority& root) {
  BridgeOptions bridge = options.Bridge;
  // Otherwise the bridge's constructor would start the engine before `BootCore` has registered its
  // modules.
  bridge.Start = false;
  CertificatePins& pins = bridge.Common.Settings.Pins;
  pins.Domains.push_back(TestBackend::kHost);
  if (options.PinsAccountHost) pins.Domains.push_back(sandbox::Backend::kAccountHost);
  // The backend is given this same root, so its certificates match the pin.
  if (options.PinsBackend) pins.TrustedRootCertHashes.push_back(root.Thumbprint());
  return bridge;
}

}  // namespace

TestCore::TestCore(CoreOptions options, const sandbox::Authority& root)
    : TestBridge(BridgeFor(options, root)), options_(std::move(options)), backend_(*this, root) {
  BootCore();
}

Task<> TestCore::Start() {
  TestBridge::Start();
  core_ = std::make_shared<ServiceCore>(TestBackend::kUrl, options_.Language,
                                        CoreKit::Config::SdkConfigManager::gameConfig());
  core_->Context().PrepareHttpClient(core_->Client().Client().AsHttpClient())->SetTimeout(TestBackend::kTimeout);
  RPC::RPCClient::InstallGlobalStrictOrvalisCertificateValidation();
  return core_->EnsureInitialized();
}

void TestCore::Restart() {
  // The old core must let go before the runtime beneath it ends.
  core_.reset();
  TestBridge::Restart();
  // The runtime is new, so the surviving backend has to be connected to it again.
  backend_.Connect();
  BootCore();
}

void TestCore::BootCore() {
  dns_.emplace(Native());
  RegisterNet();
  RegisterServiceCore();
  if (options_.Start) Start().Forget();
}

}  // namespace Orvalis::test
