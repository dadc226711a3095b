/*
 * Builds one agreements window per runtime and fills it from the manager's parsed record. Instance
 * makes a hidden copy of the template, and OnWake, run while the component is added, stores the
 * window in the runtime's slot and binds its parts. Show then sets the parent, order and callback
 * and activates it; OnStart reads the record, and List sorts the agreements into two groups and
 * makes the entries. Close runs the callback and destroys the window, so a later Instance builds a
 * new one.
 */
#include "orvalis/service_core/privacy/internal/privacy_sum_window.h"

#include <utility>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/json/print.h"
#include "orvalis/base/text/number.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/scene/parts.h"
#include "orvalis/service_core/privacy/internal/agreement_page.h"
#include "orvalis/service_core/privacy/privacy_view_manager.h"

namespace Orvalis::Services::Core {
namespace {

constexpr std::string_view kTemplate = "Prefabs/PrivacySumWindow";

struct Shared {
  static Handle<PrivacySumWindow>& Window() { return Runtime::Current().Slot<Shared>().Instance; }

  Handle<PrivacySumWindow> Instance;
};

// A missing member gives empty text, so the callers need no check of their own.
std::string Member(const json::Value& object, std::string_view name) {
  const json::Value* member = object.Find(name);
  return member ? member->Text() : std::string();
}

/// The names side by side, the last after "和" when there are two and after "以及" when there are more.
std::string ConsentEntry(const std::vector<json::Value>& authorized) {
  std::string entry;
  for (std::size_t i = 0; i < authorized.size(); ++i) {
    // With A, B and C the result is "AB以及C": only the last index, 2, gets a conjunction. The test
    // for i > 0 keeps a single name free of one.
    if (i + 1 == authorized.size() && i > 0) entry += authorized.size() == 2 ? "和" : "以及";
    entry += Member(authorized[i], "name");
  }
  return entry;
}

}  // namespace

Handle<PrivacySumWindow> PrivacySumWindow::Instance() {
  Handle<PrivacySumWindow>& window = Shared::Window();
  if (window) return window;
  const auto made = assets::LoadResource<SceneObject>(kTemplate);
  if (!made) {
    console::Error("path:Prefabs/PrivacySumWindow没有找到隐私弹窗的预制体");
    return {};
  }
  const Handle<SceneObject> copy = Instantiate(made);
  copy->AddComponent<PrivacySumWindow>();
  copy->SetActive(false);
  return window;
}

void PrivacySumWindow::OnWake() {
  Shared::Window() = this;
  using View = PrivacySumWindow;
  static constexpr auto kParts = std::tuple{Part("bg/title", &View::title_),
                                            Part("bg", &View::background_),
                                            Part("bg/Scroll View/Viewport/Content/item", &View::item_),
                                            Part("bg/Scroll View/Viewport/Content/item/Image", &View::itemImage_),
                                            Part("bg/Scroll View/Viewport/Content/item/Text", &View::itemText_),
                                            Part("bg/close", &View::close_),
                                            Part("bg/close/Image", &View::closeImage_)};
  BindParts(*this, kParts);
  canvas_ = Object().GetComponent<ui::Canvas>();
  // The template entry stays hidden until List has filled it, so a record without agreements shows
  // no placeholder.
  item_->Object().SetActive(false);
}

void PrivacySumWindow::Show(const Handle<SceneObject>& parent, int sortingOrder, Callback callback) {
  callback_ = std::move(callback);
  if (parent) Object().SetParent(parent, Keep::LocalPose);
  if (canvas_) canvas_->SetSortingOrder(sortingOrder);
  Object().SetActive(true);
}

void PrivacySumWindow::OnStart() {
  close_->Clicked += [self = Handle(this)] {
    if (self) self->Close();
  };
  // The close button is wired before this, so the window can be closed even when the record has no
  // agreements array.
  record_ = PrivacyViewManager::Instance()->GetAssetJObject();
  const json::Value* agreements = record_ ? record_->Find("agreements") : nullptr;
  if (!agreements || !agreements->IsArray()) {
    return console::Error("下发的隐私json中，不存在字段agreements的值" + (record_ ? json::Print(*record_) : ""));
  }
  List(agreements->AsArray());
}

void PrivacySumWindow::List(const json::Array& agreements) {
  for (const json::Value& agreement : agreements) {
    // A missing or unreadable flag counts as false and puts the agreement among the others.
    const bool authorized = text::ParseBool(Member(agreement, "isAuthorized")).value_or(false);
    (authorized ? authorized_ : others_).push_back(agreement);
  }

  // Copies of the template, before it gets a handler of its own.
  SceneObject& list = *item_->Object().Parent();
  for (const json::Value& agreement : others_) {
    const Handle<SceneObject> entry = Instantiate(Handle(&item_->Object()), Handle(&list));
    entry->SetActive(true);
    entry->GetTransform().SetLocalScale(Vector3(1));
    entry->Require<ui::Text>("Text")->SetText(Member(agreement, "name"));
    // The handler keeps its own copy of the URL, so a click depends on neither the loop nor the
    // window's lists.
    entry->GetComponent<ui::Button>()->Clicked +=
        [url = Member(agreement, "url")] { detail::OpenAgreementPage(url, true, url); };
  }

  itemText_->SetText(ConsentEntry(authorized_));
  item_->Clicked += [] { PrivacyViewManager::Instance()->ShowPopWindow(); };
  item_->Object().SetActive(true);
}

void PrivacySumWindow::Close() {
  // The copy keeps the function alive while it runs, even if it calls Show and so replaces
  // callback_.
  if (const Callback callback = callback_) callback();
  Object().Destroy();
}

}  // namespace Orvalis::Services::Core
