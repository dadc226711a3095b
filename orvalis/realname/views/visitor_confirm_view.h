#pragma once

#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/view_kit/realname_kit.h"

namespace HostRealName::UI {

/// Offers an unverified player to verify now or to go on as a visitor. The visitor button works only once a countdown
/// of real seconds has run out, which happens once per process unless `RefleshWaitTime` is set: it reads
/// "游客模式（6）" down to "游客模式（1）", then "游客模式". It joins the view stack while it shows, and Back closes
/// it. Main thread only.
class ORVALIS_API VisitorConfirmView final : public HostCommon::UI::BaseUIView {
 public:
  static constexpr std::string_view kViewName = "VisitorConfirmView";
  static constexpr int kWaitSeconds = 6;

  static Orvalis::Handle<VisitorConfirmView> ShowWindow();

  /// Restarts the countdown after each use of the view. Off at first.
  static bool& RefleshWaitTime();
  /// The seconds that the visitor button still waits, for the whole process.
  static int& countDown();

  static Orvalis::Event<void()>& AfterShowView();
  static Orvalis::Event<void()>& AfterHideView();

  void InitView() override;
  void ShowView(const HostCommon::UI::ViewArguments& objects = {}) override;
  void HideView(const HostCommon::UI::ViewArguments& objects = {}) override;

  /// Visitor mode.
  void OnClick_Close();
  /// Verify now.
  void OnClick_Register();

 private:
  Orvalis::Routine CountDown();

  Orvalis::Handle<Orvalis::ui::Text> txGuest_;
  Orvalis::Handle<Orvalis::ui::Button> verifyRealNameBtn_;
  Orvalis::Handle<Orvalis::ui::Button> closeBtn_;
  Orvalis::RoutineHandle countdown_;
};

}  // namespace HostRealName::UI
