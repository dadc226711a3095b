/*
 * Toggles password fields between plain and masked text. A click on the button flips the stored
 * state through SetMyState, and HandleState applies it to the picture, the extra object and the
 * fields.
 */
#include "orvalis/view_kit/widgets/ui_trick.h"

#include "orvalis/view_kit/widgets/input_fields.h"

namespace Orvalis::view_kit {

void UITrick::SetMyState(State state) {
  HandleState(state);
  state_ = state;
}

void UITrick::HandleTrick() { SetMyState(state_ == State::Clicked ? State::Unclick : State::Clicked); }

void UITrick::HandleState(State state) {
  const bool clear = state == State::Clicked;
  if (spriteImage_) spriteImage_->SetSprite(clear ? clickSprite_ : unClickSprite_);
  if (showOrHideGa_) showOrHideGa_->SetActive(clear);
  for (const Handle<ui::InputField>& field : fields_) {
    if (field) SetInputFieldMasked(*field, !clear);
  }
}

void UITrick::OnWake() {
  // The button is settled first, because a missing image is looked up on the button's node.
  if (!button_) button_ = Object().GetComponent<ui::Button>();
  if (!spriteImage_ && button_) spriteImage_ = button_->Object().GetComponent<ui::Image>();
  if (button_) button_->Clicked += {Handle(this), &UITrick::HandleTrick};
  // Applied even though the state is Unclick already, so that the picture and fields match it from
  // the start.
  SetMyState(State::Unclick);
}

}  // namespace Orvalis::view_kit
