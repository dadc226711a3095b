/*
 * Shows HTML, fetched or handed over, in UI nodes made from a template. `BeginLoad` stops the load
 * before and hides the text; the load ends in `Succeed` or `Fail`, which both fill the nodes
 * through `Present` and then raise an event. That ending runs through `CallLater` and checks its
 * stop token there, so an overtaken load changes nothing and raises nothing. Visibility is apart
 * from loading: `Turn` flips `shown_` and `Blend` carries it out.
 */
#include "sandbox/web_view/page_view.h"

#include <glm/common.hpp>

#include <functional>
#include <utility>

#include "orvalis/base/text/encoding.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/scene/game_time.h"
#include "orvalis/platform/ui/layout/canvas.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/platform/ui/widgets/scroll_view.h"
#include "sandbox/web_view/page_text.h"
#include "sandbox/web_view/web_views.h"

namespace Orvalis::sandbox {
namespace {

// Relative to `root_`, unlike the header's `kText`, which starts at "WebView".
constexpr const char* kTextNode = "Frame/Page/Viewport/Content/Text";

}  // namespace

PageView::PageView(const web::ViewOptions& options, SceneObject& owner)
    : View(options), root_(Instantiate(assets::RequireResource<SceneObject>("Sandbox/WebView"), owner)) {}

void PageView::OnWake() {
  const Handle self(this);
  root_->Require<ui::Graphic>("Frame")->SetColor(Options().Background);
  root_->Require<ui::Button>("Frame/Toolbar/Close")->Clicked += {self, [this] { RequestClose(); }};
  root_->Require<PageText>(kTextNode)->LinkClicked += {self, [this](const ui::TextLink& link) { Navigate(link.Id); }};
  SetToolbarShown(false);
  ui::BackPressed() += {self, &PageView::OnBack};
}

void PageView::OnDestroy() {
  // This event lies outside the frame and does not go away with its nodes, so the handler is taken
  // off with the same handle and method that added it.
  ui::BackPressed() -= {Handle(this), &PageView::OnBack};
  load_.request_stop();
  if (root_) root_->Destroy();
}

// The frame.

// By anchors, so that the canvas's scale does not matter. They are shares of a screen whose size may change.
void PageView::Place() {
  // At least 1 each way, so that a screen without a size does not lead to a division by 0.
  const Vector2 screenSize = glm::max(Vector2(screen::Width(), screen::Height()), Vector2(1));
  const Vector2 topLeft = Frame().Min() / screenSize;
  const Vector2 bottomRight = Frame().Max() / screenSize;
  const auto frame = root_->Require<ui::Rectangle>("Frame");
  // Frames count y from the top, anchors from the bottom. On a screen of 1000 by 500, a frame from
  // (0, 100) to (1000, 500) gets the anchors (0, 0) and (1, 0.8).
  frame->SetAnchorMin({topLeft.x, 1 - bottomRight.y});
  frame->SetAnchorMax({bottomRight.x, 1 - topLeft.y});
}

void PageView::SetToolbarShown(bool shown) {
  const auto toolbar = root_->Require<ui::Rectangle>("Frame/Toolbar");
  toolbar->Object().SetActive(shown);
  root_->Require<ui::Rectangle>("Frame/Page")->SetExtraSize({0, shown ? -toolbar->ExtraSize().y : 0});
}

bool PageView::Turn(bool shown, web::Transition transition) {
  // Asking for the state it is already in starts no blend, so that transition's `Done` is not
  // called.
  if (std::exchange(shown_, shown) == shown) return false;
  blend_.Stop();
  blend_ = StartRoutine(Blend(std::move(transition)));
  return true;
}

Routine PageView::Blend(web::Transition transition) {
  const auto group = root_->Require<ui::CanvasGroup>(".");
  root_->SetActive(true);
  const TimeSpan begin = GameTime::Current().UnscaledElapsed();
  // `passed` starts at 0, so a length of 0 skips the loop and is never divided by. Unscaled time
  // lets the fade run on while the game's time stands still.
  for (TimeSpan passed; transition.Fade && passed < transition.Length;
       passed = GameTime::Current().UnscaledElapsed() - begin) {
    const auto share = static_cast<float>(passed.TotalSeconds() / transition.Length.TotalSeconds());
    group->SetAlpha(shown_ ? share : 1 - share);
    co_await Wait::NextFrame();
  }
  // Full again even after hiding, which the inactive root takes care of; a later show without a
  // fade sets no other alpha.
  group->SetAlpha(1);
  root_->SetActive(shown_);
  if (transition.Done) transition.Done();
}

void PageView::OnBack() {
  if (shown_) RequestClose();
}

// Pages.

void PageView::Navigate(const std::string& address) {
  if (address.starts_with('#') || OfferAsMessage(address)) return;
  const auto target = url_ ? url_->TryResolve(address) : http::Uri::TryParse(address);
  if (target && target->IsHttpOrHttps()) Fetch(this, *target, BeginLoad()).Forget();
}

void PageView::LoadUrl(const std::string& url) {
  WebViews::Current().RequestedUrls.push_back(url);
  const std::stop_token overtaken = BeginLoad();
  if (const auto target = http::Uri::TryParse(url); target && target->IsHttpOrHttps()) {
    return Fetch(this, *target, overtaken).Forget();
  }
  CallLater({}, [this, overtaken] {
    if (!overtaken.stop_requested()) Fail({kBadAddress, "The address is not that of a web page."});
  });
}

void PageView::LoadHtml(const std::string& html, const std::string& baseUrl) {
  // The capture runs `BeginLoad` during this call and not when the lambda runs, so the load before
  // is overtaken at once.
  CallLater({}, [this, html, url = http::Uri::TryParse(baseUrl), overtaken = BeginLoad()] {
    if (!overtaken.stop_requested()) Succeed(200, html, url);
  });
}

std::stop_token PageView::BeginLoad() {
  // The new source is in place before the old one is stopped, so whatever the stop sets off at
  // once finds the new one. `url_` keeps the old page's address until the load ends.
  std::exchange(load_, {}).request_stop();
  root_->Find(kTextNode)->SetActive(false);
  root_->Find("Frame/Spinner")->SetActive(Options().Spinner);
  return load_.get_token();
}

Task<> PageView::Fetch(Handle<PageView> self, http::Uri url, std::stop_token overtaken) {
  std::function<void()> finish;
  try {
    const auto request = http::Request::Get(url.ToString(), {{"User-Agent", self->userAgent_}});
    http::Response response = co_await self->client_.Send(request, overtaken);
    // Any status counts as a success, 404 included, and its body is shown. The address is the one
    // that answered, so relative links resolve against it after a redirect.
    finish = [self, status = response.Status(), html = text::DecodeText(co_await response.ReadAll()),
              answered = response.Url()] { self->Succeed(status, html, answered); };
  } catch (const Error& error) {
    finish = [self, failure = web::LoadFailure{kUnreachable, error.Message(), Describe(error)}] {
      self->Fail(failure);
    };
  }
  // Also a fetch that was over at once is reported only after the call that began it.
  if (!self) co_return;
  self->CallLater({}, [overtaken, finish] {
    if (!overtaken.stop_requested()) finish();
  });
}

void PageView::Succeed(int status, const std::string& html, const std::optional<http::Uri>& url) {
  Present(Page::Read(html), url);
  // Raised last, so that listeners already find the new page and its address.
  PageLoaded.Raise(status, Url());
}

void PageView::Fail(const web::LoadFailure& failure) {
  Present({.Spans = {{"The page could not be loaded.\n\n", true}, {failure.Message}}}, std::nullopt);
  LoadFailed.Raise(failure);
}

void PageView::Present(Page page, std::optional<http::Uri> url) {
  url_ = std::move(url);
  root_->Require<ui::Text>("Frame/Toolbar/Title")->SetText(std::move(page.Title));
  root_->Require<ui::Text>("Frame/Toolbar/Address")->SetText(url_ ? url_->Host() : std::string());
  root_->Require<PageText>(kTextNode)->SetSpans(std::move(page.Spans));
  root_->Require<ui::ScrollView>("Frame/Page")->SetVerticalPosition(1);
  root_->Find(kTextNode)->SetActive(true);
  root_->Find("Frame/Spinner")->SetActive(false);
}

void PageView::RunScript(const std::string& script, std::function<void(const web::ScriptResult&)> done) {
  WebViews& views = WebViews::Current();
  views.Scripts.push_back({Url(), script});
  // The answer is copied now; a change to `ScriptAnswer` before the callback runs does not reach
  // it.
  if (done) CallLater({}, [done = std::move(done), answer = views.ScriptAnswer] { done(answer); });
}

void PageView::ClearCache() { ++WebViews::Current().CacheClearings; }

}  // namespace Orvalis::sandbox
