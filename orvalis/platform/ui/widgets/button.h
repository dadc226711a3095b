#pragma once

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/input/authored_event.h"
#include "orvalis/platform/ui/widgets/control.h"

namespace Orvalis::ui {

/// Can be clicked wherever a graphic on or below its node is.
class ORVALIS_API Button : public Control {
 public:
  /// A handler may destroy the button, or its whole window.
  AuthoredEvent<> Clicked;

  static constexpr auto kFields =
      std::tuple_cat(Control::kFields, std::tuple{json::Field("clicked", &Button::Clicked)});

 protected:
  void Activate() override { Clicked.Raise(); }
};

}  // namespace Orvalis::ui
