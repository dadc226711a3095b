#pragma once

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/widgets/control.h"

namespace Orvalis::ui {

/// A check box. Its "mark" node is active while it is on.
class ORVALIS_API Toggle : public Control {
 public:
  /// For every real change, by the player or by code.
  Event<void(bool on)> Changed;

  bool IsOn() const { return on_; }
  void SetOn(bool on);

 protected:
  void Activate() override { SetOn(!on_); }
  void OnEnable() override { ShowMark(); }

 private:
  void ShowMark();

  bool on_ = false;
  Handle<SceneObject> mark_;

 public:
  static constexpr auto kFields = std::tuple_cat(
      Control::kFields, std::tuple{json::Field("on", &Toggle::on_), json::Field("mark", &Toggle::mark_)});
};

}  // namespace Orvalis::ui
