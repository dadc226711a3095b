#include "orvalis/platform/ui/widgets/dropdown.h"

#include <algorithm>
#include <utility>

#include "orvalis/platform/ui/graphics/image.h"
#include "orvalis/platform/ui/internal/keyboard.h"
#include "orvalis/platform/ui/internal/stage.h"
#include "orvalis/platform/ui/layout/canvas.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/platform/ui/widgets/scroll_view.h"

namespace Orvalis::ui {
namespace {

/// A part of the open list. It leaves the focus with the dropdown.
class ListButton final : public Button {
 public:
  bool TakesFocus() const override { return false; }
};

/// Marks the list and the blocker. In a clone of an open dropdown nothing would ever close them, so there they go.
class OpenPart final : public Component {
 public:
  explicit OpenPart(bool cloned = true) : cloned_(cloned) {}

 private:
  void OnWake() override {
    if (cloned_) Object().Destroy();
  }

  bool cloned_;
};

/// The node of `clone` that stands where `node` does in `source`.
Handle<SceneObject> Counterpart(const SceneObject& node, const SceneObject& source, SceneObject& clone) {
  if (&node == &source) return clone;
  return Counterpart(*node.Parent(), source, clone)->Child(node.SiblingIndex());
}

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
  Close();
  options_ = std::move(options);
  if (value_ >= Count()) value_ = 0;
  Show();
}

void Dropdown::SetValue(int index) {
  if (options_.empty() || !Change(value_, std::clamp(index, kNone, Count() - 1))) return;
  Show();
  Changed.Raise(value_);
}

void Dropdown::Open() {
  Focus();
  if (IsOpen() || options_.empty() || !IsUsable()) return;
  if (!template_ || !item_ || item_ == template_ || !item_->IsWithin(*template_)) {
    throw InvalidOperationError("The dropdown \"" + Object().Path() + "\" needs a template with an item in it.");
  }
  CreateBlocker();
  CreateList();
  Show();
  PlaceList();
  RevealChosen();
}

void Dropdown::Close() {
  rows_.clear();
  for (const auto& node : {std::exchange(list_, nullptr), std::exchange(blocker_, nullptr)}) {
    if (node) node->Destroy();
  }
}

void Dropdown::Lift(SceneObject& node) const {
  const auto canvas = Object().GetComponentInParents<Canvas>();
  node.AddComponent<OpenPart>(false);
  node.GetOrAddComponent<Canvas>()->SetSortingOrder(canvas ? canvas->SortingOrder() : 0);
}

/// Catches the click beside the list.
void Dropdown::CreateBlocker() {
  constexpr Vector2 kBeyondAnyScreen{100'000, 100'000};
  blocker_ = SceneObject::Create("Blocker", Object());
  blocker_->AddComponent<Rectangle>()->SetExtraSize(kBeyondAnyScreen);
  blocker_->AddComponent<Image>()->SetColor(kClear);
  blocker_->AddComponent<ListButton>()->Clicked += [this] { Close(); };
  Lift(*blocker_);
}

void Dropdown::CreateList() {
  // Hidden until it is whole, so that nothing in it can wake and close it halfway.
  list_ = Instantiate(template_, Object(), [](SceneObject& list) { list.SetActive(false); });
  list_->SetName("List");
  Lift(*list_);

  const auto item = Counterpart(*item_, *template_, *list_);
  item->SetActive(false);
  for (int index = 0; index < Count(); ++index) {
    const auto row = rows_.emplace_back(Instantiate(item, item->Parent()));
    row->SetName("Item " + std::to_string(index));
    if (const auto text = row->GetComponentInChildren<Text>()) text->SetText(options_[index]);
    row->AddComponent<ListButton>()->Clicked += [this, index] {
      Close();
      SetValue(index);
    };
    row->SetActive(true);
  }
  list_->SetActive(true);
}

/// Shrinks the list to its rows, and flips it above the dropdown where only that keeps it on the screen.
void Dropdown::PlaceList() {
  UpdateLayout();
  const auto list = list_ ? list_->GetComponent<Rectangle>() : nullptr;
  if (!list) return;
  if (const auto view = list_->GetComponent<ScrollView>()) {
    list->SetHeight(std::min(list->Size().y, view->ContentHeight()));
  }

  const Rect area = list->ScreenBounds();
  const Rect own = Enclose(PlaneOf(GetTransform()), BoundsOf(Object()));
  const float mirroredTop = 2 * own.Center().y - area.Y;
  if (area.Y >= 0 || mirroredTop > internal::ScreenSize().y) return;
  Transform& transform = list->GetTransform();
  transform.SetPosition(transform.Position() + Vector3(0, mirroredTop - area.Max().y, 0));
}

void Dropdown::RevealChosen() {
  if (!list_ || value_ < 0 || value_ >= std::ssize(rows_) || !rows_[value_]) return;
  const auto view = list_->GetComponent<ScrollView>();
  const auto row = rows_[value_]->GetComponent<Rectangle>();
  if (view && row) view->Reveal(*row);
}

void Dropdown::Show() {
  if (label_) label_->SetText(value_ >= 0 && value_ < Count() ? options_[value_] : "");
  for (int index = 0; index < std::ssize(rows_); ++index) {
    if (const auto mark = rows_[index] ? rows_[index]->Find("Checkmark") : nullptr) mark->SetActive(index == value_);
  }
}

bool Dropdown::OnKey(Key key) {
  if (key == Key::Up || key == Key::Down) {
    SetValue(std::max(value_ + (key == Key::Down ? 1 : -1), 0));
    RevealChosen();
    return true;
  }
  if (key == Key::Back && IsOpen()) {
    Close();
    return true;
  }
  if (key == Key::Tab || key == Key::BackTab) Close();
  return Control::OnKey(key);
}

void Dropdown::OnFocusChanged() {
  // A button inside a row takes the focus when it is pressed, and must live to be clicked.
  const auto& focused = internal::Keyboard::Current().Focused();
  if (!focused || !focused->Object().IsWithin(Object())) Close();
}

void Dropdown::OnDisable() {
  Close();
  Control::OnDisable();
}

}  // namespace Orvalis::ui
