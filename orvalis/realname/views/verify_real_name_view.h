#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/base/async/task.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/platform/ui/widgets/dropdown.h"
#include "orvalis/platform/ui/widgets/input_field.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/view_kit/realname_kit.h"

namespace HostRealName::UI {

/// The verification form: a name with an identity card number or a birth date, by the document kinds that the rules
/// support; for players abroad only a way to customer support. It closes once the agent reports success, and only then.
/// While the guide or the visitor confirmation shows it does not open, and before the agent's start-up it closes at
/// once. Hiding it empties every field. It never joins the view stack. Main thread only.
class ORVALIS_API VerifyRealNameView final : public HostCommon::UI::BaseUIView {
 public:
  static constexpr std::string_view kViewName = "VerifyRealNameView";
  using IdentifyType = Orvalis::RealName::Config::IdentifyType;

  static Orvalis::Handle<VerifyRealNameView> ShowRealNameView(const std::string& calledFrom);
  static void HideRealNameView();

  static Orvalis::Event<void()>& AfterShowView();
  static Orvalis::Event<void()>& AfterHideView();
  /// Lets the game rewrite the description; the last handler's answer counts.
  static Orvalis::Event<std::string(std::string)>& FixVerifyRealNameViewTextEvent();

  /// The display names of the drop-down and their kinds, in order, before the rules' choice.
  static const std::vector<std::pair<std::string, IdentifyType>>& IdentifyNameDic();

  void InitView() override;
  void ShowView(const HostCommon::UI::ViewArguments& objects = {}) override;
  void HideView(const HostCommon::UI::ViewArguments& objects = {}) override;
  /// Back closes the form only while the player may play; every event is taken.
  bool OnEvent(HostCommon::UI::NavigationEvent navigationEvent) override;

  IdentifyType GetIdentifyType() const { return identifyType_; }
  /// Shows the rows that the kind needs.
  void SetIdentifyType(IdentifyType type);

  void ClickVisitorBtn();
  void ClickConfirm();
  void ClickVerifyRealNameBtn();
  /// Keeps only digits and "X" or "x" in the document field, at most 18 of them.
  void IDCardValueChange(const std::string& text);

  const std::string& CalledFrom() const { return calledFrom_; }

 private:
  static Orvalis::Task<> Verify(Orvalis::Handle<VerifyRealNameView> self, std::string name, std::string personId,
                                IdentifyType type);
  /// The drop-down's options: the names of the kinds in `offered_`, in the player's language.
  void OfferKinds();
  void OnIdentifyChosen(int index);
  void RefreshRows();

  Orvalis::Handle<Orvalis::ui::Text> decribeText_;
  Orvalis::Handle<Orvalis::ui::InputField> nameInputField_;
  Orvalis::Handle<Orvalis::ui::InputField> idCardNumberInputField_;
  Orvalis::Handle<Orvalis::ui::Button> exitBtn_;
  Orvalis::Handle<Orvalis::ui::Button> visitorBtn_;
  Orvalis::Handle<Orvalis::ui::Button> verifyRealNameBtn_;
  Orvalis::Handle<Orvalis::ui::Button> customerServiceBtn_;
  Orvalis::Handle<Orvalis::ui::Button> quitBtn_;
  Orvalis::Handle<Orvalis::ui::Button> knowBtn_;
  Orvalis::Handle<Orvalis::SceneObject> nameGa_;
  Orvalis::Handle<Orvalis::SceneObject> identifyGa_;
  Orvalis::Handle<Orvalis::SceneObject> idGa_;
  Orvalis::Handle<Orvalis::SceneObject> birthGa_;
  Orvalis::Handle<Orvalis::ui::Dropdown> identifyTypeDropdown_;
  Orvalis::Handle<Orvalis::ui::InputField> yearInputField_;
  Orvalis::Handle<Orvalis::ui::InputField> monthInputField_;
  Orvalis::Handle<Orvalis::ui::InputField> dayInputField_;
  IdentifyType identifyType_ = IdentifyType::IdCard;
  /// The kinds that the rules support, in the drop-down's order.
  std::vector<std::pair<std::string, IdentifyType>> offered_;
  std::string showStr_;
  std::string calledFrom_;
};

}  // namespace HostRealName::UI
