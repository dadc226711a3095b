/*
 * Builds the options window from a JSON template and fills it with rows. `Open` creates the one
 * window of the current runtime and remembers it in a slot; `OnWake` copies the options and lists
 * their categories, and `Choose` marks one and has `ListButtons` rebuild the buttons beside it.
 * The end of the window empties the slot, so that the next `Open` builds a new one.
 */
#include "desktop/options/option_panel_view.h"

#include <algorithm>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/localization/terms.h"
#include "orvalis/platform/options/option_panel.h"
#include "orvalis/platform/scene/template.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/platform/ui/widgets/scroll_view.h"

namespace Orvalis::desktop {
namespace {

// Above the game's own windows. The rows are cloned from the two dormant items.
constexpr std::string_view kTemplate = R"({
  "style": "canvas", "Canvas": {"sortingOrder": 30000},
  "children": [
    {"name": "Scrim", "style": "scrim"},
    {"name": "Card", "style": ["card", "fill"], "Rectangle": {"size": [-48, -48]}, "children": [
      {"name": "Title", "style": "title", "position": [24, -18],
       "Rectangle": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [280, 56]},
       "Text": {"alignment": "Left", "size": 30}},
      {"name": "Heading", "style": "title", "position": [116, -18],
       "Rectangle": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [-424, 56]},
       "Text": {"alignment": "Left", "size": 28, "color": "@inkSoft"}},
      {"name": "Close", "style": "close-button", "position": [-20, -18]},
      {"name": "Categories", "style": "scroll-view", "position": [24, -32],
       "Rectangle": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "size": [280, -112]},
       "children": [{"name": "Viewport", "children": [{"name": "Content", "VerticalLayout": {"spacing": 8}, "children": [
         {"name": "Item", "active": false, "style": "secondary-button", "Rectangle": {"size": [264, 52]},
          "children": [
            {"name": "Text", "Rectangle": {"size": [-36, -8]}, "position": [6, 0],
             "Text": {"size": 21, "minSize": 14, "alignment": "Left", "bold": false}},
            {"name": "Mark", "style": "left", "position": [6, 0], "Rectangle": {"size": [6, 28]},
             "Image": {"color": "@accent", "radius": 3, "hittable": false}}]}]}]}]},
      {"name": "Options", "style": "scroll-view", "position": [152, -32],
       "Rectangle": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-352, -112]},
       "children": [{"name": "Viewport", "children": [{"name": "Content", "VerticalLayout": null,
         "GridLayout": {"cellSize": [216, 60], "spacing": [12, 12], "padding": [0, 16, 0, 0]},
         "children": [
           {"name": "Item", "active": false, "style": "button",
            "children": [{"name": "Text", "Text": {"size": 21, "minSize": 13}}]}]}]}]},
      {"name": "Empty", "style": ["caption", "fill"], "active": false, "Rectangle": {"size": [-352, -112]},
       "position": [152, -32], "Text": {"alignment": "Center"}}]}]})";

// Kept in a slot of the current runtime, where `Open` and `OnDestroy` both find it.
struct Shared {
  Handle<OptionPanelView> Open;
};

// A prefix test, so every language whose name begins with `Chinese` gets the Chinese texts, and
// all others the English ones.
bool ReadsChinese() { return terms::CurrentLanguage().starts_with("Chinese"); }

/// Clones a dormant item beside it, and puts `label` on the clone.
Handle<SceneObject> AddRow(const Handle<SceneObject>& item, const std::string& label) {
  const Handle<SceneObject> row = Instantiate(item, item->Parent());
  row->SetName(label);
  row->Require<ui::Text>("Text")->SetText(label);
  // Switched on last, when the clone already has its name and text.
  row->SetActive(true);
  return row;
}

}  // namespace

Handle<OptionPanelView> OptionPanelView::Open() {
  // A reference, so that the assignment at the end fills the slot itself.
  Handle<OptionPanelView>& open = Runtime::Current().Slot<Shared>().Open;
  if (open) return open;
  // The theme that the library's own windows use.
  const auto themeFile = assets::LoadResource<assets::TextAsset>("theme");
  const Theme theme = themeFile ? Theme::Parse(themeFile->Text(), "theme") : Theme();
  // What is loaded only serves to be copied, and is destroyed once the window exists.
  const Handle<SceneObject> dormant = LoadTemplate(kTemplate, "OptionPanel", theme);
  const Handle<SceneObject> window = Instantiate(dormant);
  dormant->Destroy();
  return open = window->AddComponent<OptionPanelView>();
}

void OptionPanelView::OnWake() {
  for (const options::Option* option : options::OptionPanel::Current().Listed()) {
    // Category, label and action are copied, so that no pointer to an option is kept.
    buttons_.push_back({option->Category, option->Label, option->Press});
    // Compares with the last entry only, which relies on the options of a category standing next
    // to each other: A, A, B gives A, B, but A, B, A would list A twice.
    if (categories_.empty() || categories_.back() != option->Category) categories_.push_back(option->Category);
  }
  Object().Require<ui::Text>("Card/Title")->SetText(ReadsChinese() ? "开发者选项" : "Developer options");
  // The handler holds a handle and tests it, so a click that comes after the window is gone does
  // nothing.
  Object().Require<ui::Button>("Card/Close")->Clicked += [self = Handle(this)] {
    if (self) self->Close();
  };
  if (categories_.empty()) {
    const Handle<SceneObject> empty = Object().Find("Card/Empty");
    empty->GetComponent<ui::Text>()->SetText(ReadsChinese() ? "没有可用的选项。" : "There are no options.");
    empty->SetActive(true);
  }
  ListCategories();
  // The category rows must exist by now, since `Choose` sets their marks.
  if (!categories_.empty()) Choose(categories_.front());
}

void OptionPanelView::OnDestroy() {
  Handle<OptionPanelView>& open = Runtime::Current().Slot<Shared>().Open;
  // Only the window that the slot holds may empty it.
  if (open.Get() == this) open = {};
}

void OptionPanelView::ListCategories() {
  const Handle<SceneObject> item = Object().Find("Card/Categories/Viewport/Content/Item");
  for (const std::string& category : categories_) {
    // Rows are added in the order of `categories_`, because `Choose` uses one index for both.
    const Handle<SceneObject> row = categoryRows_.emplace_back(AddRow(item, category));
    // `category` is copied into the handler, which runs long after this loop.
    row->GetComponent<ui::Button>()->Clicked += [self = Handle(this), category] {
      if (self) self->Choose(category);
    };
  }
}

void OptionPanelView::Choose(std::string_view category) {
  const auto found = std::ranges::find(categories_, category);
  if (found == categories_.end()) return;
  chosen_ = *found;
  for (std::size_t index = 0; index < categories_.size(); ++index) {
    categoryRows_[index]->Find("Mark")->SetActive(categories_[index] == chosen_);
  }
  Object().Require<ui::Text>("Card/Heading")->SetText(chosen_);
  ListButtons();
}

// Replaces the rows of the category chosen before. Each handle is tested first, as its row may be
// gone already.
void OptionPanelView::ListButtons() {
  for (const Handle<SceneObject>& row : optionRows_) {
    if (row) row->Destroy();
  }
  optionRows_.clear();
  const Handle<SceneObject> item = Object().Find("Card/Options/Viewport/Content/Item");
  for (const Button& button : buttons_) {
    if (button.Category != chosen_) continue;
    const Handle<SceneObject> row = optionRows_.emplace_back(AddRow(item, button.Label));
    // The handler has its own copy of the action. An option without one does nothing, where
    // calling an empty function would throw.
    row->GetComponent<ui::Button>()->Clicked += [press = button.Press] {
      if (press) press();
    };
  }
  // Each new list starts at this position, not where the last one was scrolled to.
  Object().Require<ui::ScrollView>("Card/Options")->SetVerticalPosition(1);
}

}  // namespace Orvalis::desktop
