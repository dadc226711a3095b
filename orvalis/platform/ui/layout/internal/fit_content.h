#pragma once

#include <limits>

#include "orvalis/platform/ui/layout/rectangle.h"

namespace Orvalis::ui {

/// Sizes its node to the text, layout or scroll view on it, within limits. It fits the height unless told otherwise.
/// The parent's layout leaves a fitted length alone.
class FitContent final : public Component, public LayoutStep {
 public:
  /// `axis` is 0 for the width and 1 for the height.
  bool Fits(int axis) const { return IsEnabled() && (axis == 0 ? width_ : height_); }

  void BeforeChildren() override;
  void AfterChildren() override;

 private:
  void Fit(int axis, float (Measurable::*measure)() const, float least, float most);

  bool width_ = false;
  bool height_ = true;
  float minWidth_ = 0;
  float minHeight_ = 0;
  float maxWidth_ = std::numeric_limits<float>::max();
  float maxHeight_ = std::numeric_limits<float>::max();

 public:
  static constexpr auto kFields =
      std::tuple{json::Field("width", &FitContent::width_),       json::Field("height", &FitContent::height_),
                 json::Field("minWidth", &FitContent::minWidth_), json::Field("minHeight", &FitContent::minHeight_),
                 json::Field("maxWidth", &FitContent::maxWidth_), json::Field("maxHeight", &FitContent::maxHeight_)};
};

}  // namespace Orvalis::ui
