#include "orvalis/service_core/privacy/agreement_client.h"

#include <exception>
#include <utility>

#include "orvalis/platform/device/console.h"
#include "orvalis/service_core/privacy/privacy_view_manager.h"

namespace Orvalis::Services::Core {
namespace {

Task<PrivacyResult> RunFlow(Task<PrivacyResult> flow) {
  try {
    co_return co_await std::move(flow);
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    console::Exception(failure);
    co_return PrivacyResult{false, MessageOf(failure)};
  }
}

}  // namespace

Task<PrivacyResult> AgreementClient::Setup() const {
  try {
    return RunFlow(PrivacyViewManager::Instance()->InitWithCommonHttpClient());
  } catch (...) {
    return RunFlow(Task<PrivacyResult>::Failed(std::current_exception()));
  }
}

void AgreementClient::ShowPopWindow(std::int32_t sortingOrder, Callback callback) const {
  PrivacyViewManager::Instance()->ShowPopWindow(sortingOrder, std::move(callback));
}

void AgreementClient::ShowPrivacyPage(std::int32_t sortingOrder, Callback callback) const {
  PrivacyViewManager::Instance()->ShowPrivacyPage(sortingOrder, std::move(callback));
}

void AgreementClient::SetHyperLinkColor(ui::Color color) const {
  PrivacyViewManager::Instance()->SetHyperLinkColor(color);
}

void AgreementClient::SetRetryTimes(std::int32_t count, Callback callback) const {
  PrivacyViewManager::Instance()->SetRetryTimes(count, std::move(callback));
}

std::optional<json::Value> AgreementClient::GetPrivacyJson() const {
  return PrivacyViewManager::Instance()->GetAssetJObject();
}

void AgreementClient::IsNeedLoading(bool needed) const { PrivacyViewManager::Instance()->IsNeedLoading(needed); }

}  // namespace Orvalis::Services::Core
