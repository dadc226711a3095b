#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/web_view/host.h"
#include "orvalis/service_core/web_view/webview_setting.h"

namespace Orvalis::Services::Core {

/// A page's message. Where it has the enciphered argument "promote_custom_data", "data" is that argument's clear text,
/// or absent if it does not decipher.
using JSMessage = web::PageMessage;

struct ORVALIS_API JSEvaluateResult {
  bool IsOk = false;
  std::string ResultCode;
  std::string Extra;
};

/// Owns the library's one web view, which lives across scene loads. Main thread only, but for adding and removing
/// handlers.
///
/// A page counts as showing from its opening until the view is released, hidden or not. The player's closing releases
/// the view and leaves none; until something creates the next, the operations on it only warn.
class ORVALIS_API WebViewClient {
 public:
  using ShouldCloseDelegate = Delegate<bool(WebViewClient& client)>;
  using ScriptHandler = std::function<void(WebViewClient& client, const JSEvaluateResult& result)>;

  static constexpr std::string_view Version = "1.0.1";
  /// The module's name in the log.
  static constexpr std::string_view TAG = "WebviewProxy";

  /// Creates the first view, and throws what the host throws. A later change to `setting` counts from its next use.
  explicit WebViewClient(std::shared_ptr<WebviewSetting> setting);
  WebViewClient(const WebViewClient&) = delete;
  WebViewClient& operator=(const WebViewClient&) = delete;
  ~WebViewClient();

  Event<void(WebViewClient& client, std::int32_t statusCode, const std::string& url)> OnPageLoadFinish;
  Event<void(WebViewClient& client, std::int32_t errorCode, const std::string& message)> OnPageLoadError;
  Event<void(WebViewClient& client, const JSMessage& message)> OnJSMessageReceived;
  /// Noticed within half a second while a page is showing.
  Event<void(WebViewClient& client, ScreenOrientation orientation)> OnOrientationChangedEvent;
  /// Asked when the player closes the page. All handlers run, and a false from the last one keeps the page.
  Event<bool(WebViewClient& client)> OnWebviewShouldClose;
  /// The view has been released, by the player or by `Close`. A handler may open the next page.
  Event<void(WebViewClient& client)> OnReleased;

  /// Loads a page and shows it. False, with a line in the log, if one is showing already or the URL is empty.
  bool ShowOrCreateWebview(const std::string& url, const std::optional<OverrideWebviewSetting>& overrides = {});

  /// Both load without showing, and create a view if there is none.
  void Load(const std::string& url);
  void LoadHTMLString(const std::string& html, const std::string& baseUrl, bool /*unused*/ = false);

  /// Shows the view with whatever it holds.
  void Show(const std::optional<OverrideWebviewSetting>& overrides = {});
  /// False if there was nothing to hide. The toolbar stays hidden when the page is shown again.
  bool Hide();
  /// Releases the view without asking `OnWebviewShouldClose`, and creates a new one.
  void Close();

  bool IsShowing() const { return isShowing_; }
  /// Where the page that a script would now run in came from, after redirects. Empty without a page.
  std::string CurrentUrl() const { return view_ ? view_->Url() : std::string(); }

  /// `handler` is not called if the view is released first.
  void EvaluateJavaScript(const std::string& script, ScriptHandler handler = {});
  void CleanCache();
  void UpdateFrame();
  /// While paused, the view also ignores the turning of the screen.
  void SetPauseUpdateFrame(bool paused);

  /// Expires with this client, for those that are handed it and do not own it. What it locks does not keep the client:
  /// hold that only for the length of a call.
  std::weak_ptr<WebViewClient> Weak() const { return self_; }

  Handle<web::View> GetOrCreateWebView();
  Handle<web::View> GetWebView() const { return view_; }

  /// What a full-screen page covers, and what the screen returns to after it. `width` is the long side.
  static void SetGameOrientationAndSize(GameOrientation orientation, std::int32_t width, std::int32_t height);
  /// For `AutoRotation` the screen's shape decides.
  static bool IsLandscape(ScreenOrientation orientation);
  static bool IsTheSameOrientatio(ScreenOrientation screenOrientation, GameOrientation gameOrientation);

  static void ClearCookies();
  /// Switches both this module's log and the view's own, which logs from `level` up.
  static void SetWebviewLogState(bool open, std::int32_t level);

  /// The browser engine's version in a user agent: 0 or empty if it names none.
  static std::int32_t GetChromeBigVersionByUA(std::string_view userAgent);
  static std::string GetChromeVersionByUA(std::string_view userAgent);

 private:
  web::ViewOptions BeforeWebviewCreateSetting() const;
  void AfterWebviewCreateSetting();
  void PlaceNewView();
  void AttachSettingOverride(const std::optional<OverrideWebviewSetting>& overrides);
  void CoverScreen(WebviewOrientation forced);
  void Reveal(const std::optional<OverrideWebviewSetting>& overrides);
  Routine WatchOrientation(std::string_view updateNotice);
  void ReleaseWebview();
  void RestoreScreenOrientation() const;
  /// Null, with a warning, if there is no view.
  web::View* ViewOrWarn() const;

  void RegistEvents();
  void UnRegistEvents();
  bool OnShouldClose();
  void OnMessageReceived(const web::PageMessage& posted);
  void OnPageLoaded(std::int32_t status, const std::string& url);
  void OnLoadFailed(const web::LoadFailure& failure);

  std::shared_ptr<WebviewSetting> setting_;
  Handle<SceneObject> proxy_;
  Handle<web::View> view_;
  bool isShowing_ = false;
  // Owns nothing: only its weak copies tell that this still exists.
  const std::shared_ptr<WebViewClient> self_{this, [](WebViewClient*) {}};
};

}  // namespace Orvalis::Services::Core
