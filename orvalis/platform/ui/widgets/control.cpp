/*
 * Turns pointer and key input into `Activate` and keeps the pressed state that `Opacity` reads.
 * Focus is not stored here: the shared `Keyboard` holds it, and the control asks it each time.
 */
#include "orvalis/platform/ui/widgets/control.h"

#include "orvalis/platform/ui/graphics/image.h"
#include "orvalis/platform/ui/internal/keyboard.h"
#include "orvalis/platform/ui/layout/canvas.h"

namespace Orvalis::ui {
namespace {

constexpr float kDisabledOpacity = 0.45f;
constexpr float kPressedOpacity = 0.7f;
constexpr float kRingWidth = 3;

}  // namespace

using internal::Keyboard;

bool Control::IsUsable() const {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  // The walk starts at the control's own node, and one enabled group that forbids interaction is
  // enough, however far up.
  for (Handle<SceneObject> node = Object(); node; node = node->Parent()) {
    const auto group = node->GetComponent<CanvasGroup>();
    if (group && group->IsEnabled() && !group->IsInteractable()) return false;
  }
  return true;
}

bool Control::HasFocus() const { return Keyboard::Current().Focused().Get() == this; }

void Control::Focus() {
  if (IsUsable() && TakesFocus()) Keyboard::Current().SetFocus(this);
}

bool Control::ShowsFocusRing() const { return Keyboard::Current().IsNavigating(); }

float Control::Opacity() const {
  // Reads only the control's own flag, so a `CanvasGroup` that blocks it does not fade it here.
  if (!interactable_) return kDisabledOpacity;
  return pressed_ ? kPressedOpacity : 1;
}

void Control::OnPointerDown(const PointerEvent&) { Change(pressed_, IsUsable()); }
void Control::OnPointerUp(const PointerEvent&) { Change(pressed_, false); }

void Control::OnClick(const PointerEvent&) {
  // Usability is checked again, as it may have changed since the press.
  if (IsUsable()) Activate();
}

bool Control::OnKey(Key key) {
  if (key == Key::Enter) Activate();
  // Looks at the key rather than at a member, because a handler run by `Activate` may have
  // destroyed the control.
  return key == Key::Enter;
}

void Control::OnDisable() {
  // Cleared here so the control does not come back looking pressed.
  Change(pressed_, false);
  if (HasFocus()) Keyboard::Current().SetFocus(nullptr);
}

void Control::Draw(Pen& pen) const {
  if (!HasFocus() || !ShowsFocusRing()) return;
  const auto image = Object().GetComponent<Image>();
  pen.Box(BoundsOf(Object()), image ? image->CornerRadius() : 0, kClear, focusColor_, kRingWidth);
}

}  // namespace Orvalis::ui
