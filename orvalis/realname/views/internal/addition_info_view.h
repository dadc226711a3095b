#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orvalis/base/async/event.h"
#include "orvalis/base/async/task.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/view_kit/realname_kit.h"

namespace HostRealName::UI {

/// The player's real-name status: the record, today's play and this month's spending for a minor, and a button to
/// verify again where the rules allow it. It refreshes every 30 seconds of game time while it shows, joins the view
/// stack while it shows, and Back closes it.
///
/// Where the module keeps the records itself, the description hides two gestures for maintenance, each when the rules
/// allow it: eleven taps within five seconds offer to fetch the record again, and a press of ten seconds offers to
/// forget the records of this device. Main thread only.
class AdditionInfoView final : public HostCommon::UI::BaseUIView {
 public:
  static constexpr std::string_view kViewName = "AdditionInfoView";
  static constexpr std::string_view ForceFetchRealNameDataTag = "ForceFetchRealNameData";
  static constexpr std::uint16_t RefleshUIInterval = 30;

  static Orvalis::Handle<AdditionInfoView> ShowInfo(const std::string& calledFrom);
  static Orvalis::Handle<AdditionInfoView> HideInfo();
  static bool IsShowing();

  static Orvalis::Event<void()>& AfterShowView();
  static Orvalis::Event<void()>& AfterHideView();

  void InitView() override;
  void ShowView(const HostCommon::UI::ViewArguments& objects = {}) override;
  void HideView(const HostCommon::UI::ViewArguments& objects = {}) override;

  /// Writes the description anew.
  void RefleshData();
  void ClickReVerifyRealNameBtn();

  /// What the panel says of the record: "未登记", or the age group, which in the editor and in development builds also
  /// shows the name's first character and the age.
  static std::string IdentityText();

  Orvalis::Handle<Orvalis::ui::Text> DecribeText() const { return decribeText_; }

 private:
  void OnUpdate() override;

  void TapDescription();
  void OnLongTouch(bool longTouched);
  static Orvalis::Task<> ReFetch(Orvalis::Handle<AdditionInfoView> self);

  Orvalis::Handle<Orvalis::ui::Text> decribeText_;
  Orvalis::Handle<Orvalis::ui::Button> reVerifyRealNameBtn_;
  Orvalis::Handle<Orvalis::ui::Button> exitBtn_;
  Orvalis::Handle<Orvalis::ui::Button> describeBgBtn_;
  std::string calledFrom_;
  Orvalis::Handle<HostCommon::UI::LongTouch> longTouch_;
  float time_ = 0;
};

}  // namespace HostRealName::UI
