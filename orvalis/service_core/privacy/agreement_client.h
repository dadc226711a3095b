#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/json/value.h"
#include "orvalis/platform/ui/host/color.h"
#include "orvalis/service_clients/startup/agreement_client.h"
#include "orvalis/service_core/privacy/privacy_result.h"

namespace Orvalis::Services::Core {

/// The agreement service's client with the consent flow's entry points for the game, which all go to the one
/// `PrivacyViewManager`. Those are for the main thread.
class ORVALIS_API AgreementClient : public Agreement::V1::AgreementClient {
 public:
  using Callback = std::function<void()>;

  using Agreement::V1::AgreementClient::AgreementClient;

  /// Runs the consent flow. Never fails: a failure is logged, and is a no with its message.
  Task<PrivacyResult> Setup() const;

  void ShowPopWindow(std::int32_t sortingOrder = 0, Callback callback = {}) const;
  void ShowPrivacyPage(std::int32_t sortingOrder = 0, Callback callback = {}) const;
  void SetHyperLinkColor(ui::Color color) const;
  void SetRetryTimes(std::int32_t count, Callback callback) const;
  /// The agreements record; none before it is there.
  std::optional<json::Value> GetPrivacyJson() const;
  void IsNeedLoading(bool needed) const;
};

}  // namespace Orvalis::Services::Core
