#pragma once

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/view_kit/realname_kit.h"

namespace HostRealName::UI {

/// Goes on a button of the game's own UI, whose child "Text" then tells a minor how long play may go on, at most once
/// a second of real time; a click opens or closes the information panel. The label stays hidden for adults, during a
/// pending verification, without the rules' `IsShowCountDown`, and while play is not limited in time. Main thread
/// only.
class ORVALIS_API RealNameInfoBtn final : public HostCommon::UI::BaseUIView {
 public:
  void InitView() override;

  void ClickRealNameInfoBtn();
  /// `force` skips the once-a-second limit.
  void Refresh(bool force);

  Orvalis::Handle<Orvalis::ui::Text> ResetTimeText() const { return resetTimeText_; }

 private:
  void OnWake() override;
  void OnUpdate() override { Refresh(false); }

  Orvalis::Handle<Orvalis::ui::Button> infoBtn_;
  Orvalis::Handle<Orvalis::ui::Text> resetTimeText_;
  float time_ = 0;
  bool refreshed_ = false;
};

}  // namespace HostRealName::UI
