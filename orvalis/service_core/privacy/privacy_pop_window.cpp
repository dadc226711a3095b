/*
 * Builds the consent window, turns the record's texts into captions and linked text, and passes
 * the player's answer to the manager. Instance makes a hidden copy of the template and OnWake
 * finds its parts; Show activates it, and OnStart then takes a copy of the manager's record and
 * calls Fill. Agreeing, refusing and withdrawing destroy the window, while cancelling only hides
 * it, so a later Show brings the same texts back. GetHTMLString stands apart and needs no window.
 */
#include "orvalis/service_core/privacy/privacy_pop_window.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/http/uri.h"
#include "orvalis/base/json/parse.h"
#include "orvalis/base/text/format.h"
#include "orvalis/native_bridge/config/sdk_config_manager.h"
#include "orvalis/native_bridge/hub/agent_hub.h"
#include "orvalis/native_bridge/views/common_ui_utils.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/service_core/hyperlinks/hyperlink_text.h"
#include "orvalis/service_core/privacy/internal/agreement_page.h"
#include "orvalis/service_core/privacy/privacy_view_manager.h"

namespace Orvalis::Services::Core {
namespace {

constexpr std::string_view kTemplate = "Prefabs/PrivacyPopWindow";

struct Shared {
  static Handle<PrivacyPopWindow>& Window() { return Runtime::Current().Slot<Shared>().Instance; }

  Handle<PrivacyPopWindow> Instance;
};

std::string Member(const json::Value& object, std::string_view name) {
  const json::Value* member = object.Find(name);
  return member ? member->Text() : std::string();
}

struct Link {
  std::string Name;
  std::string Markup;
  std::size_t Order = 0;
};

/// Longest first, so that a name inside another is not taken out of it. Equal lengths keep the record's order.
std::vector<Link> LinksOf(const json::Value& agreements) {
  std::vector<Link> links;
  for (const json::Value& agreement : agreements.IsArray() ? agreements.AsArray() : json::Array()) {
    std::string name = Member(agreement, "name");
    // An empty name would match at every position and advance the scan in ParseTextToHyperLinkText
    // by 0, so the loop would never end.
    if (name.empty()) continue;
    std::string markup = text::Format("<a href=\"{0}\">{1}</a>", Member(agreement, "url"), name);
    // links.size() before the insertion is the new link's index. With equal names the lower index
    // sorts first, and that link is the one used.
    links.push_back({std::move(name), std::move(markup), links.size()});
  }
  std::ranges::sort(links, [](const Link& a, const Link& b) {
    return a.Name.size() != b.Name.size() ? a.Name.size() > b.Name.size() : a.Order < b.Order;
  });
  return links;
}

bool UsesHttpDns() {
  const auto config = CoreKit::Config::SdkConfigManager::gameConfig();
  return config && config->Distro.BuildConfig.usePDns;
}

/// Judged by where the client sends it: a relative URL goes to the client's own origin, unless it names a host of its
/// own ("//host/page"). A URL that leads nowhere counts as another origin.
bool IsOtherOrigin(const std::string& url, const http::Client& client) {
  const auto& base = client.BaseAddress();
  // Without a base address nothing proves the URL to be the backend's, so the token stays out.
  if (!base) return true;
  const std::optional<http::Uri> target = base->TryResolve(url);
  return !target || target->Origin() != base->Origin();
}

// Both arguments are taken by value because the coroutine's frame must own them across its
// suspensions. Exceptions from sending and from reading the body end as none.
Task<std::optional<std::string>> Fetch(std::shared_ptr<http::Client> client, std::string url) {
  try {
    http::Request request = http::Request::Get(url);
    // The bearer token is the backend's business only.
    if (IsOtherOrigin(url, *client)) request.OmittedDefaults.push_back("Authorization");
    http::Response reply = co_await client->Send(std::move(request));
    if (reply.Status() != 200) co_return std::nullopt;
    co_return co_await reply.ReadText();
  } catch (...) {
    console::Exception(std::current_exception());
    co_return std::nullopt;
  }
}

}  // namespace

Handle<PrivacyPopWindow> PrivacyPopWindow::Instance() {
  Handle<PrivacyPopWindow>& window = Shared::Window();
  if (window) return window;
  const auto made = assets::LoadResource<SceneObject>(kTemplate);
  if (!made) {
    console::Error("path:Prefabs/PrivacyPopWindow没有找到隐私弹窗的预制体");
    return {};
  }
  const Handle<SceneObject> copy = Instantiate(made);
  copy->AddComponent<PrivacyPopWindow>();
  copy->SetActive(false);
  return window;
}

void PrivacyPopWindow::OnWake() {
  Shared::Window() = this;
  title_ = Object().Require<ui::Text>("title");
  agree_ = Wire("content/agreeButton", &PrivacyPopWindow::OnAgree);
  refuse_ = Wire("content/refuseButton", &PrivacyPopWindow::OnRefuse);
  cancel_ = Wire("content/cancelButton", &PrivacyPopWindow::OnCancel);
  reset_ = Wire("content/resetButton", &PrivacyPopWindow::OnReset);
  content_ = Object().Require<OrvalisHyperlinkText>("content/Scroll View/Viewport/Content");
  canvas_ = Object().GetComponent<ui::Canvas>();
}

// Ties a button to one of the window's methods. The handler checks its handle first, since a click
// must not reach a window that is gone.
PrivacyPopWindow::Option PrivacyPopWindow::Wire(std::string_view path, void (PrivacyPopWindow::*clicked)()) {
  const auto button = Object().Require<ui::Button>(path);
  button->Clicked += [self = Handle(this), clicked] {
    if (self) (self.Get()->*clicked)();
  };
  return {button, button->Object().Require<ui::Text>("Text")};
}

// Subscribing here and unsubscribing in OnDisable, with the same pair of object and method, keeps
// one subscription however often the window is hidden and shown.
void PrivacyPopWindow::OnEnable() { content_->onHrefClick += {this, &PrivacyPopWindow::OnLinkClicked}; }

void PrivacyPopWindow::OnDisable() {
  if (content_) content_->onHrefClick -= {this, &PrivacyPopWindow::OnLinkClicked};
}

void PrivacyPopWindow::Show(const Handle<SceneObject>& parent, int sortingOrder, Callback callback) {
  if (parent) Object().SetParent(parent, Keep::LocalPose);
  if (canvas_) canvas_->SetSortingOrder(sortingOrder);
  Object().SetActive(true);
  callback_ = std::move(callback);
}

// Read when it is first shown, and not again.
void PrivacyPopWindow::OnStart() {
  record_ = PrivacyViewManager::Instance()->GetAssetJObject();
  const json::Value* modalConfig = record_ ? record_->Find("modalConfig") : nullptr;
  if (!modalConfig) return;
  try {
    // Printing and parsing again gives the window a value of its own, which OnReset reads later.
    // On failure Fill is skipped, and the template's captions and buttons stay as they are.
    modalConfig_ = json::Parse(json::Print(*modalConfig));
    if (!modalConfig_.IsObject()) throw json::ShapeError("The consent window's texts are no JSON object.");
  } catch (const json::Error& error) {
    return console::Exception(error);
  }
  Fill(modalConfig_);
}

// Needs record_ to be set; OnStart calls it only after finding modalConfig there. Two keys differ
// from the buttons' names: exitButton captions refuse_, and disagreeButton captions reset_.
void PrivacyPopWindow::Fill(const json::Value& modalConfig) {
  title_->SetText(Member(modalConfig, "title"));
  const json::Value* agreements = record_->Find("agreements");
  content_->SetText(ParseTextToHyperLinkText(Member(modalConfig, "text"), agreements ? *agreements : json::Value()));
  agree_.Caption->SetText(Member(modalConfig, "agreeButton"));
  refuse_.Caption->SetText(Member(modalConfig, "exitButton"));
  cancel_.Caption->SetText(Member(modalConfig, "cancelButton"));
  reset_.Caption->SetText(Member(modalConfig, "disagreeButton"));

  // A saved yes shows cancel and reset, anything else agree and refuse, so exactly one pair is
  // visible.
  const bool agreedBefore = PrivacyViewManager::Instance()->GetLocalGrantState();
  agree_.Button->Object().SetActive(!agreedBefore);
  refuse_.Button->Object().SetActive(!agreedBefore);
  cancel_.Button->Object().SetActive(agreedBefore);
  reset_.Button->Object().SetActive(agreedBefore);
}

// Tries the links at each position and takes the first that fits. With "Privacy" and "Privacy
// Policy" as names, "See Privacy Policy" copies 4 characters, then the 14-character name matches,
// and the position jumps from 4 to 18, the end. Markup goes only to the output and is never
// scanned, so a name inside a URL stays untouched.
std::string PrivacyPopWindow::ParseTextToHyperLinkText(std::string_view text, const json::Value& agreements) {
  const std::vector<Link> links = LinksOf(agreements);
  std::string marked;
  marked.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto found =
        std::ranges::find_if(links, [&](const Link& link) { return text.substr(at).starts_with(link.Name); });
    if (found == links.end()) {
      marked += text[at++];
    } else {
      marked += found->Markup;
      at += found->Name.size();
    }
  }
  return marked;
}

// The buttons.

void PrivacyPopWindow::RunCallback() const {
  // A copy is run, since the callback may call Show and replace callback_ in the middle of its own
  // call.
  if (const Callback callback = callback_) callback();
}

void PrivacyPopWindow::OnAgree() {
  PrivacyViewManager::Instance()->OnAgreeBtnClick();
  Object().Destroy();
}

void PrivacyPopWindow::OnRefuse() {
  PrivacyViewManager::Instance()->OnRefuseBtnClick();
  Object().Destroy();
}

void PrivacyPopWindow::OnCancel() {
  RunCallback();
  Object().SetActive(false);
}

// The dialog outlives the window, so its buttons hold nothing of it.
void PrivacyPopWindow::OnReset() {
  Common::UI::CommonUIUtils::ShowWindowTwoButton(
      Member(modalConfig_, "warningTitle"), Member(modalConfig_, "warningDesc"), Member(modalConfig_, "cancelButton"),
      Member(modalConfig_, "resetAndExitButton"), {}, [] {
        // The agent hears of the withdrawal first, because OnRefuseBtnClick ends by asking the
        // engine to quit.
        CoreKit::AgentHub::Instance().recvDisAgreePrivacy("");
        PrivacyViewManager::Instance()->OnRefuseBtnClick();
      });
  RunCallback();
  Object().Destroy();
}

void PrivacyPopWindow::SetHyperLinkColor(ui::Color color) { content_->SetHyperLinkColorHtml(color); }

void PrivacyPopWindow::OnLinkClicked(const HyperlinkInfo& link) {
  detail::OpenAgreementPage(link.linkUrl, UsesHttpDns(), {});
}

Task<std::optional<std::string>> PrivacyPopWindow::GetHTMLString(std::string url) {
  const auto& agreements = PrivacyViewManager::Instance()->CommonHttpClient();
  if (!agreements) {
    console::Error("The consent flow has no agreement client to fetch a page with.");
    return Task<std::optional<std::string>>::Completed(std::nullopt);
  }
  // The shared client is handed to the coroutine, so the request can outlast the manager.
  return Fetch(agreements->HttpClient(), std::move(url));
}

}  // namespace Orvalis::Services::Core
