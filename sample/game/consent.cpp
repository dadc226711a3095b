/*
 * Runs the SDK's agreement setup in the background and opens the privacy window only if the setup
 * succeeded and no local grant is found.
 */
#include "sample/game/consent.h"

#include "orvalis/launcher/sdk/orvalis_service.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/service_core/privacy/privacy_pop_window.h"
#include "orvalis/service_core/privacy/privacy_view_manager.h"

namespace Orvalis::sample {
namespace {

using Services::Core::PrivacyPopWindow;
using Services::Core::PrivacyViewManager;

constexpr int kConsentOrder = 100;

using Generated::OrvalisSdkClient::OrvalisService;

// Takes the pointer by value, so that the coroutine's own copy keeps the service alive across the
// wait, after `AskForConsent` has returned.
Task<> Ask(std::shared_ptr<OrvalisService> service) {
  service->AddAgreementIntegration();
  const Services::Core::PrivacyResult result = co_await service->Agreement()->Setup();
  console::Info("The consent flow says " + std::string(result.isOK ? "go on: " : "stop: ") + result.extra);
  if (!result.isOK || PrivacyViewManager::Instance()->GetLocalGrantState()) co_return;
  if (const auto window = PrivacyPopWindow::Instance()) window->Show({}, kConsentOrder);
}

}  // namespace

void AskForConsent() { Ask(OrvalisService::GetSdk()).Forget(); }

}  // namespace Orvalis::sample
