/*
 * Times a press with a routine that pointer-down starts and pointer-up stops. The routine sets the
 * flag that tells pointer-up whether a release has to be reported.
 */
#include "orvalis/view_kit/widgets/long_touch.h"

#include "orvalis/platform/scene/game_time.h"
#include "orvalis/view_kit/views/kits.h"

namespace Orvalis::view_kit {

template <class Kit>
void LongTouch<Kit>::OnPointerDown(const ui::PointerEvent&) {
  touching_.Stop();
  touching_ = StartRoutine(Touching());
}

template <class Kit>
void LongTouch<Kit>::OnPointerUp(const ui::PointerEvent&) {
  if (longTouched_ && onLongTouch) onLongTouch(false);
  touching_.Stop();
  touching_ = {};
}

template <class Kit>
Routine LongTouch<Kit>::Touching() {
  float elapsed = 0;
  longTouched_ = false;
  while (!longTouched_) {
    co_await Wait::NextFrame();
    elapsed += GameTime::Current().UnscaledDeltaSeconds();
    // The comparison is strict, so a threshold of 0 still needs one frame that took time. Without
    // a callback the press does not become long, and the loop goes on.
    if (elapsed > threshold_ && onLongTouch) {
      longTouched_ = true;
      onLongTouch(true);
    }
  }
  touching_ = {};
}

template class LongTouch<AccountKit>;
template class LongTouch<RealNameKit>;

}  // namespace Orvalis::view_kit
