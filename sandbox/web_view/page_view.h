#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>

#include "orvalis/base/http/client.h"
#include "orvalis/platform/web_view/host.h"
#include "sandbox/web_view/page.h"

namespace Orvalis::sandbox {

/// A web view that is no browser. It fetches a page and shows its title, text and links in a frame made of the game's
/// own UI, which the toolbar's button and the back key close. A clicked link is followed, or posted if it is a message.
/// Scripts are recorded in `WebViews` and never run, and there are no images, styles or cookies.
///
///     engine.RunUntil([&] { return player.Sees(PageView::kText); });
///     player.ClickWords(PageView::kText, "Done");
class PageView final : public web::View {
 public:
  // Its nodes, for a `Player`. The text is drawn only once a load has ended.
  static constexpr const char* kFrame = "WebView/Frame";
  static constexpr const char* kTitle = "WebView/Frame/Toolbar/Title";
  static constexpr const char* kClose = "WebView/Frame/Toolbar/Close";
  static constexpr const char* kText = "WebView/Frame/Page/Viewport/Content/Text";
  static constexpr const char* kSpinner = "WebView/Frame/Spinner";

  /// The codes of a `LoadFailure`.
  enum Failure { kBadAddress = 1, kUnreachable = 2 };

  /// The frame is made below `owner`.
  PageView(const web::ViewOptions& options, SceneObject& owner);

  /// Goes where a link of the page, or one of its scripts, would: `view.Navigate("orvalis://close")`.
  void Navigate(const std::string& address);

  void LoadUrl(const std::string& url) override;
  void LoadHtml(const std::string& html, const std::string& baseUrl) override;
  std::string Url() const override { return url_ ? url_->ToString() : std::string(); }
  void RunScript(const std::string& script, std::function<void(const web::ScriptResult&)> done) override;
  void ClearCache() override;

  std::string UserAgent() const override { return userAgent_; }
  void SetUserAgent(std::string userAgent) override { userAgent_ = std::move(userAgent); }

  bool Show(web::Transition transition) override { return Turn(true, std::move(transition)); }
  bool Hide(web::Transition transition) override { return Turn(false, std::move(transition)); }
  void SetToolbarShown(bool shown) override;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnLateUpdate() override { Place(); }
  void Place() override;

  bool Turn(bool shown, web::Transition transition);
  Routine Blend(web::Transition transition);
  void OnBack();

  /// Overtakes the load before. The token tells when this one is overtaken in turn, or the view has ended.
  std::stop_token BeginLoad();
  static Task<> Fetch(Handle<PageView> self, http::Uri url, std::stop_token overtaken);
  void Present(Page page, std::optional<http::Uri> url);
  void Succeed(int status, const std::string& html, const std::optional<http::Uri>& url);
  void Fail(const web::LoadFailure& failure);

  Handle<SceneObject> root_;
  http::Client client_{{.Decode = http::Decoding::GzipAndDeflate, .Validator = http::PassesStandardValidation}};
  std::string userAgent_ = "OrvalisSandbox/1.0";
  std::optional<http::Uri> url_;
  std::stop_source load_;
  RoutineHandle blend_;
  bool shown_ = false;
};

}  // namespace Orvalis::sandbox
