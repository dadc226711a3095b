#include "orvalis/view_kit/widgets/simple_animator.h"

namespace Orvalis::view_kit {

void SimpleAnimator::RunAnim() {
  routine_.Stop();
  // A hidden animator starts when it is shown.
  if (sprites_.empty() || !IsActiveAndEnabled()) return;
  isActive_ = true;
  routine_ = StartRoutine(Animator());
}

Routine SimpleAnimator::Animator() {
  const Wait frame = Wait::Seconds(interval_);
  for (std::size_t index = 0;; ++index) {
    if (index >= sprites_.size()) {
      // A list that was emptied meanwhile ends the animation too.
      if (!isRepeat_ || !isActive_ || sprites_.empty()) co_return;
      index = 0;
    }
    if (image_) image_->SetSprite(sprites_[index]);
    co_await frame;
  }
}

}  // namespace Orvalis::view_kit
