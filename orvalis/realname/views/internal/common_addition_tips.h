#pragma once

#include <string>
#include <string_view>

#include "orvalis/base/async/event.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/view_kit/realname_kit.h"

namespace HostRealName::UI {

/// Tells the player that play or spending has reached its limit. After a play refusal that ends the game its only
/// button quits, or leads to the rules' scene; otherwise it closes. A player who may change the record is offered to.
/// It joins the view stack while it shows and stays through Back. While the guide, the form or the visitor
/// confirmation is open the tip comes as a toast of six seconds instead. Main thread only.
class CommonAdditionTips final : public HostCommon::UI::BaseUIView {
 public:
  static constexpr std::string_view kViewName = "CommonAdditionTips";

  /// `fromTimeAddition` for a refusal of play rather than of spending.
  static Orvalis::Handle<CommonAdditionTips> ShowTips(const std::string& tip, bool fromTimeAddition);

  static Orvalis::Event<void()>& AfterShowView();
  static Orvalis::Event<void()>& AfterHideView();

  void InitView() override;
  /// Takes the tip's text.
  void ShowView(const HostCommon::UI::ViewArguments& objects = {}) override;
  void HideView(const HostCommon::UI::ViewArguments& objects = {}) override;
  /// Takes every event and stays.
  bool OnEvent(HostCommon::UI::NavigationEvent navigationEvent) override;

  void ClickConfirm();
  void ClickChangeRealName();

 private:
  Orvalis::Handle<Orvalis::ui::Text> tipText_;
  Orvalis::Handle<Orvalis::ui::Button> confirmBtn_;
  Orvalis::Handle<Orvalis::ui::Button> changeRealNameBtn_;
  Orvalis::Handle<Orvalis::ui::Button> quitBtn_;
  bool fromPlayTimeAddition_ = false;
};

}  // namespace HostRealName::UI
