#include <fmt/core.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "orvalis/accounts/internal/account_log.h"
#include "orvalis/accounts/sdk/account_sdk.h"
#include "orvalis/base/crypto/base64.h"
#include "orvalis/base/http/network.h"
#include "orvalis/base/http/uri.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/platform/build_settings.h"

// The pages of the account web site. They are handed the session, so they are trusted only while they are on that
// site, and only for as long as the view that showed them lives.
namespace Orvalis::Services::Accounts {
namespace {

using Core::JSMessage;
using Core::WebViewClient;
using Sdk::AccountStateManager;

enum class PageKind { BindPhone, BindEmail, LogOff };

struct BoundPhone {
  std::optional<std::string> phone;
  static constexpr auto kFields = std::tuple{json::Field("phone", &BoundPhone::phone)};
};

struct BoundEmail {
  std::optional<std::string> email;
  static constexpr auto kFields = std::tuple{json::Field("email", &BoundEmail::email)};
};

AccountStateManager& Manager() { return AccountStateManager::Instance(); }

/// The development site serves builds whose account service is on the development domain.
std::string SiteAddress() {
  const BuildSettings& settings = BuildSettings::Current();
  const auto base = Manager().Client.Client().Client().AsHttpClient()->BaseAddress();
  const bool isDevelopment =
      base && !settings.DevelopmentDomain.empty() && base->Host().ends_with(settings.DevelopmentDomain);
  return isDevelopment ? settings.AccountWebDevHost : settings.AccountWebHost;
}

/// Percent-escapes what may not stand in a cookie's value, and what would end the script's quoted text. A token of
/// the usual alphabets passes unchanged.
std::string CookieValue(std::string_view token) {
  std::string value;
  for (const char c : token) {
    const auto byte = static_cast<unsigned char>(c);
    const bool passes =
        byte > 0x20 && byte < 0x7F && c != '"' && c != ',' && c != ';' && c != '\\' && c != '\'' && c != '%';
    value += passes ? std::string(1, c) : fmt::format("%{:02X}", byte);
  }
  return value;
}

std::string SessionScript() {
  const std::string set = "document.cookie = 'session=" + CookieValue(Manager().Core->Context().Token()) + "; path=/';";
  return "!document ? window.onload = function() { " + set + " } : " + set;
}

/// The one event of a bind page: "0" when bound, "1" when the site refused, "2" when it closed without either.
void RaiseBindEvent(PageKind kind, const std::string& state, const std::optional<std::string>& data) {
  if (kind == PageKind::BindPhone) return Sdk::SdkEvents::BindPhone(state, data);
  Sdk::SdkEvents::BindEmail(state, data);
}

/// One page of the site, from its opening until its view is released.
class AccountPage : public std::enable_shared_from_this<AccountPage> {
 public:
  AccountPage(PageKind kind, std::string site) : kind_(kind), site_(std::move(site)), script_(SessionScript()) {}

  /// False, with nothing attached, if the view refuses to open; what the view throws reaches the caller.
  bool Open(WebViewClient& client, const std::string& path) {
    const Core::OverrideWebviewSetting shown{.OpenPdns = Manager().Config->Distro.BuildConfig.usePDns,
                                             .WebviewOrientation = Core::WebviewOrientation::Portrait,
                                             .IsFade = true,
                                             .IsShowToolBar = true};
    Attach(client);
    try {
      if (client.ShowOrCreateWebview(site_ + path, shown)) return true;
    } catch (...) {
      Detach(client);
      throw;
    }
    Detach(client);
    return false;
  }

 private:
  bool IsBindPage() const { return kind_ != PageKind::LogOff; }

  Delegate<void(WebViewClient&, std::int32_t, const std::string&)> LoadHandler() {
    return {weak_from_this(), &AccountPage::OnPageLoaded};
  }
  Delegate<void(WebViewClient&, const JSMessage&)> MessageHandler() {
    return {weak_from_this(), &AccountPage::OnMessage};
  }
  Delegate<bool(WebViewClient&)> CloseHandler() { return {weak_from_this(), &AccountPage::OnShouldClose}; }
  Delegate<void(WebViewClient&)> ReleaseHandler() { return {weak_from_this(), &AccountPage::OnReleased}; }

  void Attach(WebViewClient& client) {
    client.OnPageLoadFinish += LoadHandler();
    client.OnJSMessageReceived += MessageHandler();
    if (IsBindPage()) client.OnWebviewShouldClose += CloseHandler();
    client.OnReleased += ReleaseHandler();
  }

  void Detach(WebViewClient& client) {
    client.OnPageLoadFinish -= LoadHandler();
    client.OnJSMessageReceived -= MessageHandler();
    client.OnWebviewShouldClose -= CloseHandler();
    client.OnReleased -= ReleaseHandler();
  }

  bool IsOnSite(const std::string& url) const {
    const auto page = http::Uri::TryParse(url);
    const auto site = http::Uri::TryParse(site_);
    return page && site && page->Origin() == site->Origin();
  }

  void RunScript(WebViewClient& client) const {
    client.EvaluateJavaScript(script_, [](WebViewClient&, const Core::JSEvaluateResult& result) {
      AccountLog::Info(result.IsOk ? "执行 JS 成功 " + result.ResultCode + " " + result.Extra : "执行 JS 失败");
    });
  }

  void OnPageLoaded(WebViewClient& client, std::int32_t statusCode, const std::string& url) {
    if (!IsOnSite(url)) return;
    const char* line = IsBindPage() ? "webview load finish WebViewClient{0} ,statusCode:{1} url:{2}"
                                    : "webview loaq finish WebViewClient{0} ,statusCode:{1} url:{2}";
    AccountLog::Info(line, client.GetWebView().Id(), statusCode, url);
    // A bind page is handed the session on its first load only.
    if (IsBindPage()) client.OnPageLoadFinish -= LoadHandler();
    RunScript(client);
  }

  void OnMessage(WebViewClient& client, const JSMessage& message) {
    if (!IsOnSite(client.CurrentUrl())) return;
    AccountLog::Info("webview message received WebViewClient{0}, message: {1}", client.GetWebView().Id(), message.Path);
    if (message.Path == "refresh-token") {
      AccountLog::Info("received refresh-token message, login again");
      return RunScript(client);
    }
    if (kind_ == PageKind::LogOff) {
      if (message.Path != "logoff-finished") return;
      AccountLog::Info("received logoff-finished message, logout");
      return Manager().Logout();
    }
    if (message.Path != "send-message") return;

    const std::string prefix = kind_ == PageKind::BindPhone ? "bind-phone-" : "bind-email-";
    const std::string action = message.Args.Find("action-name") ? *message.Args.Find("action-name") : "";
    if (action == prefix + "success") {
      state_ = "0";
      resultData_ = DecodedData(message);
      if (resultData_) TakeInBoundAddress(*resultData_);
      Raise();
    } else if (action == prefix + "failure") {
      state_ = "1";
      resultData_ = DecodedData(message);
    }
  }

  bool OnShouldClose(WebViewClient& client) {
    Finish(client);
    return true;
  }

  // A page's "close" releases the view without asking.
  void OnReleased(WebViewClient& client) { Finish(client); }

  void Finish(WebViewClient& client) {
    if (std::exchange(finished_, true)) return;
    Detach(client);
    if (IsBindPage() && state_ != "0") Raise();
  }

  void Raise() const { RaiseBindEvent(kind_, state_, resultData_); }

  static std::optional<std::string> DecodedData(const JSMessage& message) {
    const std::string* data = message.Args.Find("data");
    if (!data) return std::nullopt;
    try {
      return std::string(AsText(crypto::DecodeBase64Url(*data)));
    } catch (const Error& error) {
      AccountLog::Warning("发生错误: " + error.Message());
      return std::nullopt;
    }
  }

  void TakeInBoundAddress(const std::string& data) const {
    Sdk::User& user = Manager().State->User;
    try {
      if (kind_ == PageKind::BindPhone) {
        if (auto bound = json::Read<BoundPhone>(data); bound && bound->phone) user.Phone = bound->phone;
      } else if (auto bound = json::Read<BoundEmail>(data); bound && bound->email) {
        user.Email = bound->email;
      }
    } catch (const json::Error& error) {
      AccountLog::Warning("JSON 格式错误: " + error.Message());
    } catch (const Error& error) {
      AccountLog::Warning("发生错误: " + error.Message());
    }
  }

  const PageKind kind_;
  const std::string site_;
  const std::string script_;
  std::string state_ = "2";
  std::optional<std::string> resultData_ = "Cancel";
  bool finished_ = false;
};

/// The page that is open, which its handlers reach weakly.
struct OpenPage {
  std::shared_ptr<AccountPage> Page;
};

void Open(PageKind kind, std::string_view redirect) {
  const std::string site = SiteAddress();
  // The cookie would cross the network in the clear, and the site's later requests carry it too.
  if (const auto address = http::Uri::TryParse(site); !address || !http::MayCarrySecrets(*address)) {
    AccountLog::Error("The account site {0} is not reached by HTTPS, so its pages are not opened with the session.",
                      address ? address->Host() : "");
    // A game that waits for the bind page's event hears it as a page closed unused.
    if (kind != PageKind::LogOff) RaiseBindEvent(kind, "2", "Cancel");
    return;
  }
  const std::string path = "/loading?redirectTo=" + std::string(redirect) +
                           "?distroId=" + text::PercentEncode(Manager().Core->Context().DistroId());
  auto page = std::make_shared<AccountPage>(kind, site);
  if (page->Open(Manager().Core->WebViewClient(), path)) Runtime::Current().Slot<OpenPage>().Page = std::move(page);
}

}  // namespace

void AccountSdk::BindPhone() { Open(PageKind::BindPhone, "/bind-phone"); }
void AccountSdk::BindEmail() { Open(PageKind::BindEmail, "/bind-email"); }
void AccountSdk::LogOff() { Open(PageKind::LogOff, "/new-logoff-account"); }

std::string AccountSdk::GetLogOffURL() { return BuildSettings::Current().AccountWebHost + "/logoff-account"; }

}  // namespace Orvalis::Services::Accounts
