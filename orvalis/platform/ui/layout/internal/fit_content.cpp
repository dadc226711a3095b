/*
 * Sets the width on the way down, before children rely on it, and the height on the way up, once
 * theirs are known.
 */
#include "orvalis/platform/ui/layout/internal/fit_content.h"

#include <algorithm>

namespace Orvalis::ui {

void FitContent::BeforeChildren() {
  if (width_) Fit(0, &Measurable::ContentWidth, minWidth_, maxWidth_);
}

void FitContent::AfterChildren() {
  if (height_) Fit(1, &Measurable::ContentHeight, minHeight_, maxHeight_);
}

void FitContent::Fit(int axis, float (Measurable::*measure)() const, float least, float most) {
  const auto content = Object().GetComponent<Measurable>();
  const auto rectangle = Object().GetComponent<Rectangle>();
  // The upper limit is applied last, so it wins if the limits cross.
  if (content && rectangle) rectangle->SetLength(axis, std::min(std::max((*content.*measure)(), least), most));
}

}  // namespace Orvalis::ui
