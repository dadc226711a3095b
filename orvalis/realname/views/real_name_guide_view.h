#pragma once

#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/view_kit/realname_kit.h"

namespace HostRealName::UI {

/// What the limits for minors are, shown once per device until the player confirms it; confirming asks for a
/// verification while the record lacks one. It never joins the view stack, and closing destroys it. Main thread only.
class ORVALIS_API RealNameGuideView final : public HostCommon::UI::BaseUIView {
 public:
  static constexpr std::string_view kViewName = "RealNameGuideView";

  /// The guide on the real-name canvas, or none once confirmed unless `NeedAlwaysGuide` is set.
  static Orvalis::Handle<RealNameGuideView> ShowGuideView();

  /// Shows the guide at every `ShowGuideView`. Off at first.
  static bool& NeedAlwaysGuide();
  /// Lets the game rewrite the text; the last handler's answer counts.
  static Orvalis::Event<std::string(std::string)>& FixRealNameGuideViewTextEvent();

  /// Kept as the preference "ConfirmRealNameGuide", 1 once confirmed.
  static bool ConfirmRealNameGuide();
  static void SetConfirmRealNameGuide(bool confirmed);

  /// The text for the rules in force, in the player's language, with the ages of their spending bands, or of the
  /// usual ones where the rules have fewer than three.
  static std::string GuideText();

  void InitView() override;
  void ShowView(const HostCommon::UI::ViewArguments& objects = {}) override;
  /// Destroys the guide.
  void HideView(const HostCommon::UI::ViewArguments& objects = {}) override;

  void ClickConfirm();

 private:
  Orvalis::Handle<Orvalis::ui::Button> confirmBtn_;
  Orvalis::Handle<Orvalis::ui::Text> contentText_;
};

}  // namespace HostRealName::UI
