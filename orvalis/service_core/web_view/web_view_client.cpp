/*
 * Runs an in-game web page through its whole life: creating the native view, placing it, loading,
 * showing, watching the screen's orientation and releasing it. Creation goes through
 * GetOrCreateWebView, which reads the shared setting, connects the view's events and applies what
 * can only be set on an existing view. Release goes through ReleaseWebview, which undoes these
 * steps and leaves view_ null, so most operations check for a view first. isShowing_ guards
 * against opening a second page and starting a second orientation watcher. The game's own
 * orientation and size are kept per Runtime, outside the client, and must be set before a
 * full-screen page is shown, since its frame is computed from them.
 */
#include "orvalis/service_core/web_view/web_view_client.h"

#include <exception>
#include <tuple>
#include <utility>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/text/format.h"
#include "orvalis/base/text/regex.h"
#include "orvalis/native_bridge/ciphers/crypt_util.h"
#include "orvalis/native_bridge/hub/agent_hub.h"
#include "orvalis/native_bridge/logs/log_utils.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::Services::Core {
namespace {

using CoreKit::Util::LogUtils;

constexpr TimeSpan kTransitionLength = TimeSpan::FromMilliseconds(400);
constexpr Wait kWatchPause = Wait::Seconds(0.5);

constexpr std::string_view kAlreadyOpen = "Webview Is Already Open";
constexpr std::string_view kEmptyUrl = "The url you want open with webview IsNullOrEmpty";
constexpr std::string_view kToolbarNeedsFullScreen = "Error,ToolBar Only Show in FullScreen Mode";

template <class... Args>
void Log(std::string_view pattern, const Args&... args) {
  LogUtils::ShowLog(WebViewClient::TAG, text::Format(pattern, args...));
}

void LogFailure(const std::exception_ptr& error) { console::Exception(error); }

struct GameScreen {
  static GameScreen& Current() { return Runtime::Current().Slot<GameScreen>(); }

  // Width is taken as the long side. With 1920 and 1080, landscape gives a 1920 by 1080 rectangle
  // and portrait 1080 by 1920. Until a size is set, both are 0 and the rectangle is empty.
  ui::Rect Whole(bool landscape) const {
    const ui::Point size = landscape ? ui::Point(Width, Height) : ui::Point(Height, Width);
    return {0, 0, size.x, size.y};
  }

  // SetGameOrientationAndSize fills these three by position, so their order matters.
  GameOrientation Orientation = GameOrientation::Portrait;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

bool IsLandscapeKind(GameOrientation kind) {
  return kind == GameOrientation::LandscapeLeft || kind == GameOrientation::LandscapeAuto;
}

bool IsAutoKind(GameOrientation kind) {
  return kind == GameOrientation::PortraitAuto || kind == GameOrientation::LandscapeAuto;
}

void TurnScreen(bool landscape) {
  screen::SetOrientation(landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait);
}

// Replaces the message's "data" with the deciphered argument, overwriting any "data" the page sent
// beside it. A message without the enciphered argument is left as it came.
void DecipherCustomData(JSMessage& message) {
  const std::string* enciphered = message.Args.Find("promote_custom_data");
  if (!enciphered) return;
  try {
    const std::string& key = BuildSettings::Current().WebMessageKey;
    message.Args.insert_or_assign("data", CoreKit::Util::CryptUtil::DecryptAESBase64URL(*enciphered, key));
  } catch (const Error& error) {
    // What the page sent in the clear must not pass for deciphered.
    message.Args.erase("data");
    console::Error("The page message's promote_custom_data does not decipher: " + Describe(error));
  }
}

}  // namespace

WebViewClient::WebViewClient(std::shared_ptr<WebviewSetting> setting) : setting_(std::move(setting)) {
  if (!setting_) throw ArgumentError("The web view's setting must not be null.");
  proxy_ = SceneObject::Create("WebviewProxy", CoreKit::AgentHub::Instance().Object());
  try {
    // The destructor does not run for an object whose constructor throws, so the proxy has to be
    // destroyed here.
    GetOrCreateWebView();
  } catch (...) {
    proxy_->Destroy();
    throw;
  }
}

WebViewClient::~WebViewClient() {
  // Handlers are bound to this object and must be off the view before it goes. This path neither
  // raises OnReleased nor turns the screen back; ReleaseWebview does both.
  if (view_) UnRegistEvents();
  if (proxy_) proxy_->Destroy();
}

// Creating the view.

Handle<web::View> WebViewClient::GetOrCreateWebView() {
  if (view_) return view_;
  Log("Creating the web view");
  // view_ must be assigned before the next two calls, which work through it. The options are built
  // before CreateView runs, so the host's DNS choice is already made when the view appears.
  view_ = web::CurrentHost().CreateView(*proxy_, BeforeWebviewCreateSetting());
  RegistEvents();
  AfterWebviewCreateSetting();
  return view_;
}

web::ViewOptions WebViewClient::BeforeWebviewCreateSetting() const {
  Log("SetAllowAutoPlay:{0}", setting_->IsAutoPlay);
  web::CurrentHost().SetPublicDns(setting_->OpenPdns);
  return {.FullScreen = setting_->IsFullScreen,
          .InlinePlay = setting_->IsAllowInlinePlay,
          .AutoPlay = setting_->IsAutoPlay,
          .WideViewport = setting_->IsUseWideViewPort,
          .Spinner = setting_->IsShowSpinnerWhileLoading,
          .Callout = setting_->IsCalloutEnabled,
          .Background = setting_->BackGroundColor};
}

void WebViewClient::AfterWebviewCreateSetting() {
  // Outside full screen the toolbar stays hidden even if the setting asks for it; that request is
  // only logged as an error.
  view_->SetToolbarShown(setting_->IsShowToolBar && setting_->IsFullScreen);
  if (setting_->IsShowToolBar) {
    setting_->IsFullScreen ? Log("EmbeddedToolbar Show") : console::Error(kToolbarNeedsFullScreen);
  }
  PlaceNewView();
  // Runs once for each new view; a second run on the same view would append the text twice.
  // Nothing is put between the two parts, so a separating space has to come from the setting.
  view_->SetUserAgent(view_->UserAgent() + setting_->UserAgent);
}

// Full screen wins over ReferenceRect, and ReferenceRect over Frame. A full-screen view gets no
// frame here: CoverScreen sets it when the page is shown.
void WebViewClient::PlaceNewView() {
  if (setting_->IsFullScreen) {
    Log("IsFullScreen true");
  } else if (setting_->ReferenceRect) {
    view_->Follow(setting_->ReferenceRect);
    Log("The web view follows {0}", setting_->ReferenceRect->Object().Path());
  } else {
    const ui::Rect& frame = setting_->Frame;
    if (frame == ui::Rect{}) {
      console::Error(
          "The web view is not full screen and has neither a ReferenceRect nor a Frame: it will be invisible");
    }
    view_->SetFrame(frame);
    Log("Set Frame To Webview,Frame:{0}", std::tuple(frame.X, frame.Y, frame.Width, frame.Height));
  }
}

// Loading and showing.

void WebViewClient::Load(const std::string& url) {
  // Checked before GetOrCreateWebView, so an empty URL does not create a view as a side effect.
  if (url.empty()) return console::Error(kEmptyUrl);
  GetOrCreateWebView()->LoadUrl(url);
}

void WebViewClient::LoadHTMLString(const std::string& html, const std::string& baseUrl, bool) {
  if (html.empty()) return console::Error("The htmlString you want open with webview IsNullOrEmpty");
  GetOrCreateWebView()->LoadHtml(html, baseUrl);
}

bool WebViewClient::ShowOrCreateWebview(const std::string& url,
                                        const std::optional<OverrideWebviewSetting>& overrides) {
  // When a page is showing and the URL is empty as well, only the "already open" warning is
  // logged.
  if (isShowing_ || url.empty()) {
    isShowing_ ? console::Warning(kAlreadyOpen) : console::Error(kEmptyUrl);
    return false;
  }
  GetOrCreateWebView();
  isShowing_ = true;
  // Comes before LoadUrl so that the page's DNS choice and frame are in place when loading starts.
  AttachSettingOverride(overrides);
  view_->LoadUrl(url);
  view_->StartRoutine(WatchOrientation("Detect has Change Orientation Execute UpdateFrame"));
  Reveal(overrides);
  return true;
}

void WebViewClient::Show(const std::optional<OverrideWebviewSetting>& overrides) {
  if (!ViewOrWarn()) return;
  // Hide leaves isShowing_ true, so showing a hidden page again takes the warning branch. That
  // keeps it to one watcher per view; of the overrides, only IsFade then has an effect, through
  // Reveal.
  if (std::exchange(isShowing_, true)) {
    console::Warning(kAlreadyOpen);
  } else {
    AttachSettingOverride(overrides);
    view_->StartRoutine(WatchOrientation("Detect has Changed Orientation Execute UpdateFrame"));
  }
  Reveal(overrides);
}

void WebViewClient::Reveal(const std::optional<OverrideWebviewSetting>& overrides) {
  view_->Show({.Fade = overrides ? overrides->IsFade : setting_->IsFade, .Length = kTransitionLength});
}

bool WebViewClient::Hide() {
  if (!ViewOrWarn()) return false;
  view_->SetToolbarShown(false);
  // isShowing_ is not cleared, so the orientation watcher goes on and ShowOrCreateWebview keeps
  // refusing until the view is released.
  return view_->Hide({.Fade = false, .Length = kTransitionLength});
}

void WebViewClient::AttachSettingOverride(const std::optional<OverrideWebviewSetting>& overrides) {
  const bool fullScreen = setting_->IsFullScreen;
  // Without overrides the setting's own orientation is used, and the toolbar and DNS stay as they
  // were.
  if (fullScreen) CoverScreen(overrides ? overrides->WebviewOrientation : setting_->WebviewOrientation);
  if (!overrides) return;

  web::CurrentHost().SetPublicDns(overrides->OpenPdns);
  view_->SetToolbarShown(fullScreen && overrides->IsShowToolBar);
  fullScreen ? Log("EmbeddedToolbar Show ") : console::Error(kToolbarNeedsFullScreen);
}

// With None the screen is left alone and the frame fits the way it lies now. Otherwise the frame
// is computed for the forced side, not read from the screen, which is only then told to turn.
void WebViewClient::CoverScreen(WebviewOrientation forced) {
  const GameScreen& game = GameScreen::Current();
  if (forced == WebviewOrientation::None) return view_->SetFrame(game.Whole(IsLandscape(screen::Orientation())));

  const bool landscape = forced == WebviewOrientation::LandscapeLeft;
  view_->SetFrame(game.Whole(landscape));
  TurnScreen(landscape);
  Log("NeedChangeOrientation: {0} from {1} to  {2}", landscape != IsLandscapeKind(game.Orientation), game.Orientation,
      forced);
}

// Runs on the view, and so ends with it.
Routine WebViewClient::WatchOrientation(std::string_view updateNotice) {
  ScreenOrientation current = screen::Orientation();
  bool hasChanged = false;
  for (;;) {
    co_await Wait::FixedStep();
    if (const ScreenOrientation now = screen::Orientation(); now != current) {
      Log(" currentOrientation:{0} newOrientation:{1}", current, now);
      current = now;
      hasChanged = true;
      OnOrientationChangedEvent.RaiseEach(LogFailure, *this, now);
    }
    // The screen's size may follow its orientation late, so one update is not enough.
    if (hasChanged) {
      Log(updateNotice);
      UpdateFrame();
    }
    co_await kWatchPause;
  }
}

// Closing.

void WebViewClient::Close() {
  // ReleaseWebview raises OnReleased, whose handler may already have created a view;
  // GetOrCreateWebView then returns that one instead of making another.
  view_ ? ReleaseWebview() : Log("Call Close API ,But Has Auto Release By ");
  GetOrCreateWebView();
}

bool WebViewClient::OnShouldClose() {
  // Remembers which view asked, because view_ may point to a different one after the handlers have
  // run. If a handler calls Close and returns true, asking is empty by then and the new view is
  // left alone.
  const Handle<web::View> asking = view_;
  // Without an answer from a handler, the page closes.
  if (const std::optional<bool> mayClose = OnWebviewShouldClose.Raise(*this)) {
    Log("External OnWebviewShouldClose callback override flag {0}", *mayClose);
    if (!*mayClose) return false;
  }
  // A handler may have closed this view itself, and opened the next page.
  if (asking) ReleaseWebview();
  return true;
}

// Needs a view: UnRegistEvents uses view_ unchecked, so callers test first. Handlers come off
// before Destroy, so that the dying view cannot call back into this client.
void WebViewClient::ReleaseWebview() {
  Log("ReleaseWebview begins, has a view:{0}", static_cast<bool>(view_));
  UnRegistEvents();
  RestoreScreenOrientation();
  // view_ is already null while Destroy runs, and isShowing_ is false before OnReleased is raised.
  // Otherwise a handler that opens the next page would be refused as already open.
  std::exchange(view_, nullptr)->Destroy();
  isShowing_ = false;
  Log("ReleaseWebview ends");
  OnReleased.RaiseEach(LogFailure, *this);
}

void WebViewClient::RestoreScreenOrientation() const {
  if (!setting_->IsFullScreen) return;
  const GameOrientation game = GameScreen::Current().Orientation;
  // The screen is first turned to the game's side and only then, for the Auto kinds, given back to
  // the device. LandscapeAuto thus goes to LandscapeLeft and then to AutoRotation.
  TurnScreen(IsLandscapeKind(game));
  if (IsAutoKind(game)) screen::SetOrientation(ScreenOrientation::AutoRotation);
}

// Operations on the present view.

web::View* WebViewClient::ViewOrWarn() const {
  if (!view_) console::Warning("Webview is null");
  return view_.Get();
}

void WebViewClient::EvaluateJavaScript(const std::string& script, ScriptHandler handler) {
  if (!ViewOrWarn()) return;
  view_->RunScript(script, [this, handler = std::move(handler)](const web::ScriptResult& result) {
    // IsOk is derived from the result code, which is passed on too, so a handler can tell failures
    // apart. The handler may be empty.
    if (handler) handler(*this, {result.Code == web::ScriptResult::kSuccess, result.Code, result.Data});
  });
}

void WebViewClient::CleanCache() {
  if (web::View* view = ViewOrWarn()) view->ClearCache();
}

void WebViewClient::UpdateFrame() {
  if (web::View* view = ViewOrWarn()) view->UpdateFrame();
}

void WebViewClient::SetPauseUpdateFrame(bool paused) {
  if (web::View* view = ViewOrWarn()) view->SetFrameUpdatesPaused(paused);
}

// The view's events.

void WebViewClient::RegistEvents() {
  view_->CloseRequested += {this, &WebViewClient::OnShouldClose};
  view_->MessagePosted += {this, &WebViewClient::OnMessageReceived};
  view_->PageLoaded += {this, &WebViewClient::OnPageLoaded};
  view_->LoadFailed += {this, &WebViewClient::OnLoadFailed};
}

// Must mirror RegistEvents pair for pair; a handler added there and not removed here would stay
// bound to this client.
void WebViewClient::UnRegistEvents() {
  view_->CloseRequested -= {this, &WebViewClient::OnShouldClose};
  view_->MessagePosted -= {this, &WebViewClient::OnMessageReceived};
  view_->PageLoaded -= {this, &WebViewClient::OnPageLoaded};
  view_->LoadFailed -= {this, &WebViewClient::OnLoadFailed};
}

void WebViewClient::OnMessageReceived(const web::PageMessage& posted) {
  // The posted message is const, so deciphering edits a copy, and handlers receive that copy.
  JSMessage message = posted;
  DecipherCustomData(message);
  Log("Webview 收到来自JS的消息 message.Path:{0} message.Scheme:{1} message.RawMessage:{2}", message.Path,
      message.Scheme, message.RawMessage);
  OnJSMessageReceived.Raise(*this, message);
}

void WebViewClient::OnPageLoaded(std::int32_t status, const std::string& url) {
  OnPageLoadFinish.Raise(*this, status, url);
}

void WebViewClient::OnLoadFailed(const web::LoadFailure& failure) {
  Log("The page did not load, code:{0} message:{1} payload:{2}", failure.Code, failure.Message, failure.Details);
  OnPageLoadError.Raise(*this, failure.Code, failure.Message);
}

// What all views share.

void WebViewClient::SetGameOrientationAndSize(GameOrientation orientation, std::int32_t width, std::int32_t height) {
  Log("Set SetGameOrientationAndSize {0} width:{1} height:{2}", orientation, width, height);
  GameScreen::Current() = {orientation, width, height};
}

bool WebViewClient::IsLandscape(ScreenOrientation orientation) {
  if (orientation == ScreenOrientation::AutoRotation) return screen::Width() > screen::Height();
  return orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
}

bool WebViewClient::IsTheSameOrientatio(ScreenOrientation screenOrientation, GameOrientation gameOrientation) {
  // Compares only landscape against portrait: LandscapeRight matches LandscapeLeft and
  // LandscapeAuto alike.
  return IsLandscape(screenOrientation) == IsLandscapeKind(gameOrientation);
}

void WebViewClient::ClearCookies() { web::CurrentHost().ClearCookies(); }

void WebViewClient::SetWebviewLogState(bool open, std::int32_t level) {
  // When switching off, level is ignored and the host gets its silent level.
  web::CurrentHost().SetLogLevel(open ? level : web::Host::kSilentLogLevel);
  LogUtils::SetLogEnbale(TAG, open);
}

std::int32_t WebViewClient::GetChromeBigVersionByUA(std::string_view userAgent) {
  static const text::Regex pattern(R"(Chrome/(\d+))");
  const auto match = pattern.Find(userAgent);
  // "Chrome/120.0.6099.230" gives 120. A missing match and digits that do not parse as a 32-bit
  // number both end as 0.
  const auto version = match ? text::ParseNumber<std::int32_t>(match->Groups[1].Value) : std::nullopt;
  if (version) Log("Get ChromeBigVersion Success :{0}", *version);
  return version.value_or(0);
}

std::string WebViewClient::GetChromeVersionByUA(std::string_view userAgent) {
  // Needs all four parts: "Chrome/120.0" gives an empty text here, though GetChromeBigVersionByUA
  // reads 120 from it.
  static const text::Regex pattern(R"(Chrome/(\d+\.\d+\.\d+\.\d+))");
  const auto match = pattern.Find(userAgent);
  if (!match) return {};
  Log("Get ChromeVersion Success :{0}", match->Groups[1].Value);
  return std::string(match->Groups[1].Value);
}

}  // namespace Orvalis::Services::Core
