/*
 * Runs a two-button confirmation panel whose agree button is held back by a countdown.
 * ShowDelayConfirm stores the texts, the delay and the actions, then activates the object;
 * OnEnable starts the countdown from the stored delay. The seconds left are shared: the routine
 * lowers them, the agree caption shows them and OnClickAgree tests them.
 */
#include "orvalis/view_kit/widgets/delay_confirm.h"

#include "orvalis/base/text/format.h"
#include "orvalis/platform/scene/scene_object.h"
#include "orvalis/view_kit/views/kits.h"

namespace Orvalis::view_kit {
namespace {

// Inactive labels are searched too, because ShowDelayConfirm writes the captions before it
// activates the panel.
void SetCaption(const Handle<ui::Button>& button, std::string text) {
  if (!button) return;
  if (const auto label = button->Object().GetComponentInChildren<ui::Text>(Inactive::Include)) {
    label->SetText(std::move(text));
  }
}

}  // namespace

template <class Kit>
void DelayConfirm<Kit>::ShowDelayConfirm(const std::string& desc, const std::string& confirmContent,
                                         std::function<void()> agreeAction, std::function<void()> disagreeAction,
                                         int delaySeconds, const std::string& agreeBtnString,
                                         const std::string& disagreeBtnString) {
  delayTime_ = delaySeconds;
  if (contentText_) contentText_->SetText(desc);
  if (confirmText_) confirmText_->SetText(confirmContent);
  const auto replace = [](ui::AuthoredEvent<>& event, std::function<void()> action) {
    // Clearing before adding keeps a panel that is used again from raising the actions of its
    // earlier uses as well.
    event.Clear();
    if constexpr (!Kit::kDelayConfirmKeepsAuthoredCalls) event.ClearCalls();
    event += std::move(action);
  };
  if (agreeButton_) replace(afterAgreeClick, std::move(agreeAction));
  if (disagreeButton_) replace(afterDisagreeClick, std::move(disagreeAction));
  defaultAgreeBtnString_ = agreeBtnString;
  defaultDisAgreeBtnString_ = disagreeBtnString;
  UpdateTimeText();
  SetCaption(disagreeButton_, defaultDisAgreeBtnString_);
  // Activation comes last because OnEnable reads the delay and the agree caption set above.
  Object().SetActive(true);
}

template <class Kit>
void DelayConfirm<Kit>::OnClickAgree() {
  // A click during the countdown is dropped, not kept for later: the panel stays open and the user
  // has to click again.
  if (checkTime_ > 0) return;
  // Hiding comes before raising, so an action that shows this panel again is not undone by the
  // hide.
  Object().SetActive(false);
  afterAgreeClick.Raise();
}

template <class Kit>
void DelayConfirm<Kit>::OnClickDisagree() {
  // No countdown is checked here, so the user can refuse at once.
  Object().SetActive(false);
  afterDisagreeClick.Raise();
}

template <class Kit>
void DelayConfirm<Kit>::OnWake() {
  if (agreeButton_) agreeButton_->Clicked += {Handle(this), &DelayConfirm::OnClickAgree};
  if (disagreeButton_) disagreeButton_->Clicked += {Handle(this), &DelayConfirm::OnClickDisagree};
  SetCaption(disagreeButton_, defaultDisAgreeBtnString_);
}

template <class Kit>
void DelayConfirm<Kit>::OnEnable() {
  // A countdown that was cut short must not leave seconds behind, or a panel shown again without a delay could never
  // be agreed to.
  checkTime_ = 0;
  // With the delay switched off, or zero or less, no routine starts and the agree button works at
  // once under its plain caption.
  if (needDealyTime_ && delayTime_ > 0) {
    checkTime_ = delayTime_;
    routine_ = StartRoutine(ReadTimeReducing());
  } else {
    UpdateTimeText();
  }
}

template <class Kit>
void DelayConfirm<Kit>::OnDisable() {
  if (needDealyTime_) routine_.Stop();
}

template <class Kit>
Routine DelayConfirm<Kit>::ReadTimeReducing() {
  UpdateTimeText();
  // With a delay of 2, the caption shows 2, then 1 after one second; after the next the count is
  // 0, the suffix goes and OnClickAgree lets the click through.
  while (checkTime_ > 0) {
    co_await Wait::RealSeconds(1);
    --checkTime_;
    UpdateTimeText();
  }
}

template <class Kit>
void DelayConfirm<Kit>::UpdateTimeText() {
  SetCaption(agreeButton_,
             checkTime_ <= 0 ? defaultAgreeBtnString_ : text::Format("{0}({1})", defaultAgreeBtnString_, checkTime_));
}

// The member bodies are in this source file, so a further kit needs its own instantiation here and
// an extern declaration in the header.
template class DelayConfirm<AccountKit>;
template class DelayConfirm<RealNameKit>;

}  // namespace Orvalis::view_kit
