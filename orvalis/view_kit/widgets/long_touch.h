#pragma once

#include <functional>

#include "orvalis/base/api.h"
#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/ui/input/handlers.h"
#include "orvalis/view_kit/views/kits.h"

namespace Orvalis::view_kit {

/// Reports a press on its node that lasts longer than a threshold, on real time: true while it is held, then false on
/// release. A short press reports nothing. The account kit's threshold is 0 unless set, so any press counts; the
/// real-name kit's is 1.5 seconds.
template <class Kit>
class ORVALIS_API LongTouch final : public Component, public ui::PressHandler {
 public:
  std::function<void(bool longTouched)> onLongTouch;

  float Threshold() const { return threshold_; }
  void SetThreshold(float seconds) { threshold_ = seconds; }
  /// Whether the last press became long; until the next press.
  bool LongTouched() const { return longTouched_; }

  void OnPointerDown(const ui::PointerEvent& event) override;
  void OnPointerUp(const ui::PointerEvent& event) override;

 private:
  Routine Touching();

  float threshold_ = Kit::kLongTouchSeconds;
  bool longTouched_ = false;
  RoutineHandle touching_;

 public:
  static constexpr auto kFields = std::tuple{json::Field(Kit::kLongTouchField, &LongTouch::threshold_)};
};

extern template class LongTouch<AccountKit>;
extern template class LongTouch<RealNameKit>;

}  // namespace Orvalis::view_kit
