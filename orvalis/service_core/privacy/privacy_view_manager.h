#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/json/value.h"
#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/ui/host/color.h"
#include "orvalis/service_clients/startup/agreement_client.h"
#include "orvalis/service_core/privacy/privacy_result.h"
#include "orvalis/service_core/web_view/web_view_client.h"

namespace Orvalis::Services::Core {

/// Decides at the start whether the game may go on as far as privacy is concerned. The player consents in the host's
/// own privacy screens, which also hand over the agreements record that the library's windows show. Main thread only.
///
///     manager->SetCommonHttpClient(agreements);
///     manager->SetWebClient(&core.WebViewClient());
///     const PrivacyResult result = co_await manager->InitWithCommonHttpClient();
///
/// The result is that of the first completion of each start; a later answer only changes the grant state.
class ORVALIS_API PrivacyViewManager final : public Component {
 public:
  using Callback = std::function<void()>;

  /// Creates the object "PrivacyComponent", which survives scene loads, with the manager and its native bridge.
  static Handle<PrivacyViewManager> Instance();

  /// Starts the flow, and is done before it returns. Where the distribution asks for consent, the record is fetched
  /// from the host, and a missing or damaged one is logged. The result is a yes in every case but one: a distribution
  /// configuration that cannot be read shows a dialog whose button quits. Warms up HTTP-DNS for the agreements' host if
  /// the build asks, which needs the agreement client.
  Task<PrivacyResult> InitWithCommonHttpClient();
  /// The same without the warm-up and the dialog: an unreadable configuration throws.
  Task<PrivacyResult> Init();

  /// The client whose HTTP client fetches the agreements' pages.
  void SetCommonHttpClient(std::shared_ptr<Agreement::V1::AgreementClient> client) {
    agreementClient_ = std::move(client);
  }
  const std::shared_ptr<Agreement::V1::AgreementClient>& CommonHttpClient() const { return agreementClient_; }

  /// The web view in which agreements open; without one, or once it has ended, no page opens.
  void SetWebClient(WebViewClient* client) { webClient_ = client ? client->Weak() : std::weak_ptr<WebViewClient>(); }
  /// Null if there is none, or it has ended.
  WebViewClient* GetWebviewClient() const { return webClient_.lock().get(); }

  /// Whether the flow shows the loading spinner while it works. On at first.
  void IsNeedLoading(bool needed) { isNeedLoading_ = needed; }

  /// Asks the host to show its privacy window. Only once the record is there; the arguments are not used.
  void ShowPopWindow(std::int32_t sortingOrder = 0, Callback callback = {});
  /// Shows the library's summary of the agreements below this object; `callback` runs when it closes.
  void ShowPrivacyPage(std::int32_t sortingOrder = 0, Callback callback = {});
  /// The colour of the links in the consent window, which this creates, hidden, if it does not exist.
  void SetHyperLinkColor(ui::Color color);

  /// The record as the host gave it; none, with an error in the log, before it is there or if it did not parse.
  std::optional<json::Value> GetAssetJObject() const;
  /// The record that earlier versions kept; none if there is no such file.
  std::optional<std::string> GetCachePrivacy() const;
  static std::string GetLocalArea();

  /// Kept for the game; this flow does not retry.
  void SetRetryTimes(std::int32_t count, Callback callback);
  std::int32_t RetryTimes() const;

  /// Waits, for at most 30 s or 10 s in focus, until the device has a network, and tells whether it has.
  Task<bool> NetworkCheck();

  void Close() {}

  bool HasReady() const { return hasReady_; }
  bool Inited() const { return false; }

  // For the consent window.

  /// Saves "True" and lets the game go on.
  void OnAgreeBtnClick();
  /// Saves "False", tells the game no, and quits.
  void OnRefuseBtnClick();
  /// The player's last answer in the consent window; false if there is none, or before the flow has started.
  bool GetLocalGrantState() const;

 private:
  void OnWake() override;
  void OnFocus(bool focused) override { hasFocus_ = focused; }

  void Begin();
  void FetchFromHost();
  void WarmUpDns() const;
  void CompleteGrantTask(bool isOK, std::string extra);
  void SaveGrantState(bool agreed) const;
  static Task<bool> WaitForNetwork(Handle<PrivacyViewManager> self);

  std::shared_ptr<Agreement::V1::AgreementClient> agreementClient_;
  std::weak_ptr<WebViewClient> webClient_;
  bool hasReady_ = false;
  bool isNeedLoading_ = true;
  bool hasFocus_ = false;

  std::string record_;
  std::optional<json::Value> recordObject_;
  std::optional<CompletionSource<PrivacyResult>> result_;
  PrivacyResult outcome_;

  std::filesystem::path folder_;
  std::filesystem::path cachePath_;
  std::filesystem::path grantStatePath_;
};

}  // namespace Orvalis::Services::Core
