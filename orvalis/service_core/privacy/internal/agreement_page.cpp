#include "orvalis/service_core/privacy/internal/agreement_page.h"

#include <algorithm>

#include "orvalis/platform/device/console.h"
#include "orvalis/service_core/privacy/privacy_view_manager.h"

namespace Orvalis::Services::Core::detail {

void OpenAgreementPage(std::string url, bool openPdns, std::string_view shown) {
  std::erase(url, '"');
  if (url.empty()) console::Error("错误，链接为空");
  WebViewClient* pages = PrivacyViewManager::Instance()->GetWebviewClient();
  if (!pages) return console::Error("The consent flow has no web view, so the agreement does not open.");
  pages->ShowOrCreateWebview(
      url, OverrideWebviewSetting{
               .OpenPdns = openPdns, .WebviewOrientation = WebviewOrientation::Portrait, .IsShowToolBar = true});
  console::Info("android url" + std::string(shown.empty() ? std::string_view(url) : shown));
}

}  // namespace Orvalis::Services::Core::detail
