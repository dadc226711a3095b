#pragma once

#include <functional>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/input/authored_event.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/view_kit/views/kits.h"

namespace Orvalis::view_kit {

/// A confirmation panel whose agree button works only once a countdown of real seconds has run out; it reads
/// "是(3)", "是(2)", "是(1)", then "是". Either button hides the panel, then raises its event. The countdown runs while
/// the panel is enabled and starts afresh each time it is. Both buttons must be set.
template <class Kit>
class ORVALIS_API DelayConfirm final : public Component {
 public:
  ui::AuthoredEvent<> afterAgreeClick;
  ui::AuthoredEvent<> afterDisagreeClick;

  /// Sets the panel up and shows it. The code's earlier actions are dropped; in the account kit the calls that the
  /// template set stay, in the real-name kit they go too. A panel that is shown already keeps its countdown.
  void ShowDelayConfirm(const std::string& desc, const std::string& confirmContent, std::function<void()> agreeAction,
                        std::function<void()> disagreeAction, int delaySeconds, const std::string& agreeBtnString,
                        const std::string& disagreeBtnString);

  void OnClickAgree();
  void OnClickDisagree();

  int SecondsLeft() const { return checkTime_; }

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

  Routine ReadTimeReducing();
  void UpdateTimeText();

  bool needDealyTime_ = true;
  int delayTime_ = 0;
  std::string defaultAgreeBtnString_ = "是";
  std::string defaultDisAgreeBtnString_ = "不是";
  Handle<ui::Text> contentText_;
  Handle<ui::Text> confirmText_;
  Handle<ui::Button> agreeButton_;
  Handle<ui::Button> disagreeButton_;
  int checkTime_ = 0;
  RoutineHandle routine_;

 public:
  static constexpr auto kFields =
      std::tuple{json::Field("NeedDealyTime", &DelayConfirm::needDealyTime_),
                 json::Field("DelayTime", &DelayConfirm::delayTime_),
                 json::Field("DefaultAgreeBtnString", &DelayConfirm::defaultAgreeBtnString_),
                 json::Field("DefaultDisAgreeBtnString", &DelayConfirm::defaultDisAgreeBtnString_),
                 json::Field("ContentText", &DelayConfirm::contentText_),
                 json::Field("ConfirmText", &DelayConfirm::confirmText_),
                 json::Field("AgreeButton", &DelayConfirm::agreeButton_),
                 json::Field("DisagreeButton", &DelayConfirm::disagreeButton_),
                 json::Field("afterAgreeClick", &DelayConfirm::afterAgreeClick),
                 json::Field("afterDisagreeClick", &DelayConfirm::afterDisagreeClick)};
};

extern template class DelayConfirm<AccountKit>;
extern template class DelayConfirm<RealNameKit>;

}  // namespace Orvalis::view_kit
