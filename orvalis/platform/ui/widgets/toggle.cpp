/*
 * Flips a stored state, matches the mark to it, then tells listeners.
 */
#include "orvalis/platform/ui/widgets/toggle.h"

namespace Orvalis::ui {

void Toggle::SetOn(bool on) {
  if (!Change(on_, on)) return;
  ShowMark();
  Changed.Raise(on);
}

void Toggle::ShowMark() {
  if (mark_) mark_->SetActive(on_);
}

}  // namespace Orvalis::ui
