/*
 * Brings up the service core and the consent question in the background. The caller gets a holder
 * with two null pointers at once, and a routine on the current engine fills it once the hub
 * reports that it is ready. The consent request starts only after that, because it uses the
 * agreement client and the view manager's clients that the same routine has just set.
 */
#include "sample/game/services.h"

#include "orvalis/native_bridge/config/sdk_config_manager.h"
#include "orvalis/native_bridge/hub/agent_hub.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/service_core/privacy/privacy_pop_window.h"
#include "orvalis/service_core/privacy/privacy_view_manager.h"
#include "sandbox/backend/backend.h"

namespace Orvalis::sample {
namespace {

using Services::Core::AgreementClient;
using Services::Core::OrvalisServiceCore;
using Services::Core::PrivacyPopWindow;
using Services::Core::PrivacyViewManager;

constexpr int kConsentOrder = 100;
constexpr TimeSpan kRequestTimeout = TimeSpan::FromSeconds(10);

void MakeCore(GameServices& services) {
  services.Core = std::make_shared<OrvalisServiceCore>(sandbox::Backend::kUrl, "English",
                                                       CoreKit::Config::SdkConfigManager::gameConfig());
  // The agreement client below is built on this same HTTP client, so the timeout covers its
  // requests too.
  const auto shared = services.Core->Context().PrepareHttpClient(services.Core->Client().Client().AsHttpClient());
  shared->SetTimeout(kRequestTimeout);
  RPC::RPCClient::InstallGlobalStrictOrvalisCertificateValidation();
  services.Core->EnsureInitialized().Forget();

  services.Agreements = std::make_shared<AgreementClient>("", shared);
  const auto consent = PrivacyViewManager::Instance();
  consent->SetCommonHttpClient(services.Agreements);
  consent->SetWebClient(&services.Core->WebViewClient());
}

// Takes its own share of the client, which keeps it alive across the wait even if the holder is
// dropped meanwhile.
Task<> AskForConsent(std::shared_ptr<AgreementClient> agreements) {
  const Services::Core::PrivacyResult result = co_await agreements->Setup();
  console::Info("The consent flow says " + std::string(result.isOK ? "go on: " : "stop: ") + result.extra);
  // A flow that says stop and a grant already stored on the device both end here without a window.
  if (!result.isOK || PrivacyViewManager::Instance()->GetLocalGrantState()) co_return;
  if (const auto window = PrivacyPopWindow::Instance()) window->Show({}, kConsentOrder);
}

// The hub's wait would log an error for each frame in which the store is not yet ready.
Routine Start(std::shared_ptr<GameServices> services) {
  while (!CoreKit::AgentHub::Inited()) co_await Wait::NextFrame();
  MakeCore(*services);
  AskForConsent(services->Agreements).Forget();
}

}  // namespace

std::shared_ptr<GameServices> StartServices() {
  auto services = std::make_shared<GameServices>();
  Engine::Current().StartRoutine(Start(services));
  return services;
}

}  // namespace Orvalis::sample
