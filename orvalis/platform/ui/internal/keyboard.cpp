/*
 * Keeps the one focused control and hands it keys, finished text and compositions. Input is
 * offered to the immediate-mode GUI first. What is left for the `Keyboard` waits for an up-to-date
 * layout, whose refresh takes the focus from a control that can no longer be reached. Presses, Tab
 * and that refresh all move the focus through `SetFocus`, which tells both controls.
 */
#include "orvalis/platform/ui/internal/keyboard.h"

#include <algorithm>
#include <utility>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/ui/immediate/internal/overlay.h"
#include "orvalis/platform/ui/internal/delivery.h"
#include "orvalis/platform/ui/internal/stage.h"
#include "orvalis/platform/ui/widgets/scroll_view.h"

namespace Orvalis::ui {

using Orvalis::internal::Guarded;

namespace internal {
namespace {

bool TakesText(const Handle<Control>& control) {
  const auto receiver = control.As<TextReceiver>();
  return receiver && receiver->TakesText();
}

void ScrollIntoView(const Handle<Control>& control) {
  if (!control) return;
  const auto view = control->Object().GetComponentInParents<ScrollView>();
  const auto rectangle = control->Object().GetComponent<Rectangle>();
  if (view && rectangle) view->Reveal(*rectangle);
}

}  // namespace

Keyboard& Keyboard::Current() { return Runtime::Current().Slot<Keyboard>(); }

void Keyboard::SetFocus(Handle<Control> control) {
  if (control == focused_) return;
  // The new focus is stored before any callback runs, since a callback may move it again or
  // destroy the control. The checks below then skip news that is out of date.
  const auto previous = std::exchange(focused_, control);
  Invalidate();
  if (previous) Guarded([&] { previous->OnFocusChanged(); });
  if (control && control == focused_) Guarded([&] { control->OnFocusChanged(); });
  if (control && control == focused_) Deliver(control->Object(), &SelectHandler::OnSelect);
}

void Keyboard::DropFocusUnlessReachable(const PaintOrder& order) {
  // `SetFocus` invalidates, so a drop during the stage's refresh asks for another layout pass.
  if (focused_ && !order.IsReachable(*focused_)) SetFocus(nullptr);
}

void Keyboard::FollowPress(const Handle<SceneObject>& hit, const Handle<SceneObject>& target) {
  Change(navigating_, false);
  const auto control = target ? target->GetComponent<Control>() : nullptr;
  // A press inside the focused control keeps the focus even if what it hit takes none; one
  // elsewhere clears it.
  if (control && control->IsUsable() && control->TakesFocus()) {
    SetFocus(control);
  } else if (!(focused_ && hit && hit->IsWithin(focused_->Object()))) {
    SetFocus(nullptr);
  }
}

void Keyboard::Navigate(int step) {
  const auto controls = Stage::Current().Order().ReachableControls();
  if (controls.empty()) return;
  const auto count = std::ssize(controls);
  auto index = std::ranges::find(controls, focused_) - controls.begin();
  // With three controls and nothing focused the index is 3. Tab makes it -1 and lands on (-1 + 1 +
  // 3) % 3 = 0, the first; BackTab lands on (3 - 1 + 3) % 3 = 2, the last.
  if (index == count && step > 0) index = -1;

  Change(navigating_, true);
  SetFocus(controls[(index + step + count) % count]);
  ScrollIntoView(focused_);
}

void Keyboard::FocusNextField() {
  const auto controls = Stage::Current().Order().ReachableControls();
  auto next = std::ranges::find(controls, focused_);
  // The search does not wrap, and without a reachable focus to start from it finds nothing.
  if (next != controls.end()) next = std::find_if(next + 1, controls.end(), TakesText);
  SetFocus(next != controls.end() ? *next : nullptr);
  ScrollIntoView(focused_);
}

void Keyboard::Press(Key key) {
  UpdateLayout();
  // A control that answers true keeps the key, even Tab or Back.
  if (focused_ && focused_->OnKey(key)) return;
  if (key == Key::Tab || key == Key::BackTab) Navigate(key == Key::Tab ? 1 : -1);
  if (key == Key::Back && !BackTakers.RaiseUntilTrue()) BackPressed.Raise();
}

Handle<TextReceiver> Keyboard::Receiver() {
  UpdateLayout();
  return TakesText(focused_) ? focused_.As<TextReceiver>() : nullptr;
}

}  // namespace internal

using internal::Keyboard;

Event<>& BackPressed() { return Keyboard::Current().BackPressed; }
Event<bool()>& BackTakers() { return Keyboard::Current().BackTakers; }

void SendKey(Key key) {
  if (gui::internal::TakeKey(key)) return;
  Guarded([&] { Keyboard::Current().Press(key); });
}

void SendText(std::string_view text) {
  if (gui::internal::TakeText(text)) return;
  if (const auto receiver = Keyboard::Current().Receiver()) Guarded([&] { receiver->OnText(text); });
}

void SendComposition(std::string_view text) {
  // The GUI's fields take only finished text.
  if (gui::internal::FocusedArea()) return;
  if (const auto receiver = Keyboard::Current().Receiver()) Guarded([&] { receiver->OnComposition(text); });
}

std::optional<Rect> TextInputArea() {
  if (auto area = gui::internal::FocusedArea()) return area;
  const auto receiver = Keyboard::Current().Receiver().As<Component>();
  if (!receiver) return {};
  Rect area = Enclose(PlaneOf(receiver->GetTransform()), BoundsOf(receiver->Object()));
  // The scene's y runs up and the host's down, so the top edge becomes the origin: on a screen 720
  // high, y 100 and height 40 give 720 - 140 = 580.
  area.Y = internal::FlipY(area.Max()).y;
  return area;
}

}  // namespace Orvalis::ui
