/*
 * Runs the form in which a player enters a name with an ID number or a birthday, or is sent to
 * customer service. `InitView` binds the parts and fills `offered_` with the kinds the rules
 * support; the drop-down's indexes point into that list, so the two must keep the same order.
 * `ShowView` chooses buttons and text by the play verdict and the record, and leaves the text in
 * `showStr_` for `RefreshRows` to reuse when the kind changes. A verification runs as a task of
 * its own, which hides the form on success.
 */
#include "orvalis/realname/views/verify_real_name_view.h"

#include <algorithm>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/text/regex.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/views/internal/host_real_name_ui_util.h"
#include "orvalis/realname/views/internal/view_parts.h"
#include "orvalis/realname/views/visitor_confirm_view.h"

namespace HostRealName::UI {
namespace {

using namespace detail;
using Orvalis::RealName::EasyRealNameAgent;
using Orvalis::RealName::Term;
using Orvalis::RealName::Config::HasFlag;
using Orvalis::RealName::Config::IdentifyType;
using Orvalis::RealName::PlayerData::PlayerBirthNameData;

// Both the entry's name in `IdentifyNameDic` and the key by which `ShowView` finds that entry, so
// the two places share one constant.
constexpr std::string_view kIdCardName = "身份证";
constexpr std::size_t kIdLength = 18;
constexpr std::string_view kOverseasText = "由于海外玩家实名系统尚未完善，还请您联系客服进行人工处理";

/// What the drop-down shows for an entry of `IdentifyNameDic`: the term of its kind, or the entry's own name.
std::string ShownName(const std::pair<std::string, IdentifyType>& entry) {
  static constexpr std::pair<IdentifyType, std::string_view> kKeys[] = {
      {IdentifyType::IdCard, "realname/id_card"},
      {IdentifyType::BirthDay, "realname/hong_kong_macao_taiwan"},
      {IdentifyType::Outseas, "realname/overseas"}};
  // A kind that is not in the table is shown by the entry's own name.
  const auto* const found = std::ranges::find(kKeys, entry.second, &std::pair<IdentifyType, std::string_view>::first);
  return found == std::end(kKeys) ? entry.first : Term(found->second, entry.first);
}

struct FormStatics {
  Orvalis::Event<void()> AfterShow;
  Orvalis::Event<void()> AfterHide;
  Orvalis::Event<std::string(std::string)> FixText;
};

FormStatics& Statics() { return Orvalis::Runtime::Current().Slot<FormStatics>(); }

// Asked anew at each call, since the verdict can change while the form is open.
bool MayPlayNow() { return EasyRealNameAgent::CanPlay().Allowed; }

}  // namespace

Orvalis::Event<void()>& VerifyRealNameView::AfterShowView() { return Statics().AfterShow; }
Orvalis::Event<void()>& VerifyRealNameView::AfterHideView() { return Statics().AfterHide; }
Orvalis::Event<std::string(std::string)>& VerifyRealNameView::FixVerifyRealNameViewTextEvent() {
  return Statics().FixText;
}

// The order here is the order in the drop-down. The names also serve as keys, so they stay the
// same whatever language is shown.
const std::vector<std::pair<std::string, VerifyRealNameView::IdentifyType>>& VerifyRealNameView::IdentifyNameDic() {
  static const std::vector<std::pair<std::string, IdentifyType>> names = {
      {std::string(kIdCardName), IdentifyType::IdCard},
      {"港澳台", IdentifyType::BirthDay},
      {"海外", IdentifyType::Outseas}};
  return names;
}

// The handle is returned even if `ShowView` has hidden the form again, so having it does not mean
// that the form is showing.
Orvalis::Handle<VerifyRealNameView> VerifyRealNameView::ShowRealNameView(const std::string& calledFrom) {
  const Handle<VerifyRealNameView> form = HostRealNameUiUtil::GetView<VerifyRealNameView>();
  form->calledFrom_ = calledFrom;
  form->ShowView();
  return form;
}

void VerifyRealNameView::HideRealNameView() { HostRealNameUiUtil::GetView<VerifyRealNameView>()->HideView(); }

void VerifyRealNameView::InitView() {
  using View = VerifyRealNameView;
  static constexpr auto kParts =
      std::tuple{Part("panel/title/btn", &View::exitBtn_),
                 Part("panel/content/desc/Text", &View::decribeText_),
                 Part("panel/content/name/InputField", &View::nameInputField_),
                 Part("panel/content/id/InputField", &View::idCardNumberInputField_),
                 Part("panel/content/btn_group/btn_guest", &View::visitorBtn_),
                 Part("panel/content/btn_group/btn_confirm", &View::verifyRealNameBtn_),
                 Part("panel/content/btn_group/btn_customerService", &View::customerServiceBtn_),
                 Part("panel/content/btn_group/btn_quit", &View::quitBtn_),
                 Part("panel/content/btn_group/btn_know", &View::knowBtn_),
                 Part("panel/content/name", &View::nameGa_),
                 Part("panel/content/idType", &View::identifyGa_),
                 Part("panel/content/id", &View::idGa_),
                 Part("panel/content/birthday", &View::birthGa_),
                 Part("panel/content/idType/Dropdown", &View::identifyTypeDropdown_),
                 Part("panel/content/birthday/YearInputField", &View::yearInputField_),
                 Part("panel/content/birthday/MonthInputField", &View::monthInputField_),
                 Part("panel/content/birthday/DayInputField", &View::dayInputField_)};
  BindParts(*this, kParts);

  const auto supported = Rules()->SupportIdentifyType;
  // Emptied first, so that another run would not list the kinds twice.
  offered_.clear();
  // If the rules support `IdCard` and `Outseas` but not `BirthDay`, `offered_` has two entries and
  // index 1 means `Outseas`. An index from the drop-down therefore belongs to `offered_` and not
  // to `IdentifyNameDic`.
  std::ranges::copy_if(IdentifyNameDic(), std::back_inserter(offered_),
                       [&](const auto& entry) { return HasFlag(supported, entry.second); });
  OfferKinds();

  const Handle self(this);
  identifyTypeDropdown_->Changed += {self, &VerifyRealNameView::OnIdentifyChosen};
  visitorBtn_->Clicked += {self, &VerifyRealNameView::ClickVisitorBtn};
  verifyRealNameBtn_->Clicked += {self, &VerifyRealNameView::ClickVerifyRealNameBtn};
  // The address is read at the click and not when the form is set up.
  customerServiceBtn_->Clicked +=
      [] { Orvalis::device::OpenUrl(Orvalis::BuildSettings::Current().RealName.SupportUrl); };
  // `HideView` takes arguments that a click does not supply, hence the lambda. It holds a handle
  // instead of `this` and tests it, so a click after the form is gone does nothing.
  exitBtn_->Clicked += [self] {
    if (self) self->HideView();
  };
  // Both buttons share one handler: `ShowView` shows one or the other by whether the rules name a
  // scene, and `QuitOrLeaveScene` decides by the same name.
  quitBtn_->Clicked += {self, &VerifyRealNameView::ClickConfirm};
  knowBtn_->Clicked += {self, &VerifyRealNameView::ClickConfirm};
  idCardNumberInputField_->Changed += {self, &VerifyRealNameView::IDCardValueChange};
  BaseUIView::InitView();
}

void VerifyRealNameView::OfferKinds() {
  std::vector<std::string> options;
  options.reserve(offered_.size());
  for (const auto& entry : offered_) options.push_back(ShownName(entry));
  identifyTypeDropdown_->SetOptions(std::move(options));
}

void VerifyRealNameView::OnIdentifyChosen(int index) {
  // An index outside the list leaves the kind as it was.
  if (index >= 0 && index < static_cast<int>(offered_.size())) SetIdentifyType(offered_[index].second);
}

void VerifyRealNameView::SetIdentifyType(IdentifyType type) {
  identifyType_ = type;
  RefreshRows();
}

void VerifyRealNameView::RefreshRows() {
  // The flags stand for the name, ID and birthday rows, then the verify and customer service
  // buttons.
  const auto rows = [&](const std::string& description, bool name, bool id, bool birthday, bool verify,
                        bool customerService) {
    decribeText_->SetText(description);
    SetShown(nameGa_, name);
    SetShown(idGa_, id);
    SetShown(birthGa_, birthday);
    SetShown(verifyRealNameBtn_.Get(), verify);
    SetShown(customerServiceBtn_.Get(), customerService);
  };
  switch (identifyType_) {
    case IdentifyType::IdCard:
      rows(showStr_, true, true, false, true, false);
      break;
    case IdentifyType::BirthDay:
      rows(showStr_, true, false, true, true, false);
      break;
    case IdentifyType::Outseas:
      // This kind has nothing to fill in: it replaces the usual description with its own and hides
      // the verify button, which is why `ClickVerifyRealNameBtn` has no case for it.
      rows(Term("realname/overseas_desc", kOverseasText), false, false, false, false, true);
      break;
    default:
      break;
  }
}

void VerifyRealNameView::ShowView(const HostCommon::UI::ViewArguments& objects) {
  // The form gives way to these two views. On this path `AfterShowView` is not raised, but
  // `HideView` still raises `AfterHideView`, so a listener can hear of a hiding without a showing
  // before it.
  if (CanvasShows({"RealNameGuideView", "VisitorConfirmView"})) {
    HideView();
    return;
  }
  const auto rules = Rules();
  const bool canPlay = MayPlayNow();
  // When play is refused and the rules force an exit, an empty scene name shows the quit button
  // and a set one shows the know button. If play is allowed, or the rules do not force an exit,
  // both stay hidden.
  const bool forceQuit = !canPlay && rules->IsAdditionForceQuit;
  const bool toScene = !rules->AdditionGotoSceneName.value_or("").empty();
  SetShown(quitBtn_.Get(), forceQuit && !toScene);
  SetShown(knowBtn_.Get(), forceQuit && toScene);

  std::string text;
  if (PlayerBirthNameData::IsVerified()) {
    // A verified player can close the form by this button only while play is allowed.
    SetShown(exitBtn_.Get(), canPlay);
    SetShown(visitorBtn_.Get(), false);
    text = Term("realname/ui_desc_changed",
                "您只有一次修改实名信息的机会，请确保填写的是真实有效的身份信息。我们承诺将严格保护您的个人信息安全。");
  } else {
    SetShown(visitorBtn_.Get(), false);
    SetShown(exitBtn_.Get(), false);
    text =
        Term("realname/verify_view_content",
             "根据国家新闻出版署《关于防止未成年人沉迷网络游戏的通知》与《关于进一步严格管理切实防止未成年人沉迷网络"
             "游戏的通知》，游戏用户需使用真实有效的身份证信息进行实名认证。未成年人只能在<b>周五、周六、周日</b>和<b>"
             "法定节假日</b>的<b>20时至21时</b>进行游戏。");
  }
  if (const auto& fix = FixVerifyRealNameViewTextEvent(); fix.HasHandlers()) text = fix.Raise(text).value_or(text);
  // Has to be set before `SetIdentifyType` below, because `RefreshRows` writes it into the
  // description.
  showStr_ = std::move(text);
  decribeText_->SetText(showStr_);

  // Only a form that was not open starts over; a second `ShowView` on an open form keeps the kind
  // the player has chosen.
  if (!Active()) {
    // In the language of this showing, which may not be that of the last one.
    OfferKinds();
    // Set directly, so that the rows fit the kind whether or not the drop-down reports a change
    // for the value set below.
    SetIdentifyType(IdentifyType::IdCard);
    // Searched by the entry's own name, because the shown one depends on the language. With all
    // three kinds offered the index is 0; without the ID card the drop-down is set to `kNone`.
    const auto idCard = std::ranges::find(offered_, kIdCardName, &std::pair<std::string, IdentifyType>::first);
    identifyTypeDropdown_->SetValue(idCard == offered_.end() ? Orvalis::ui::Dropdown::kNone
                                                             : static_cast<int>(idCard - offered_.begin()));
  }
  BaseUIView::ShowView(objects);
  AfterShowView().Raise();
  // Checked after the showing, so without an initialized agent the listeners hear `AfterShowView`
  // and then `AfterHideView`.
  if (!EasyRealNameAgent::IsInit()) {
    Orvalis::Log::LogHelper::Instance().Log("EasyRealNameAgent is not init, hide view");
    HideView();
  }
}

void VerifyRealNameView::HideView(const HostCommon::UI::ViewArguments& objects) {
  BaseUIView::HideView(objects);
  // Emptied at each hiding, so that what was typed does not reappear at the next showing. Clearing
  // the ID field may call `IDCardValueChange`, which sets the same empty text and so ends there.
  for (const auto& field :
       {nameInputField_, idCardNumberInputField_, yearInputField_, monthInputField_, dayInputField_}) {
    if (field) field->SetText("");
  }
  AfterHideView().Raise();
}

bool VerifyRealNameView::OnEvent(HostCommon::UI::NavigationEvent navigationEvent) {
  // While play is refused, Back is swallowed and the form stays. The result is true for every
  // event, so none is passed on from here.
  if (navigationEvent == HostCommon::UI::NavigationEvent::Back && MayPlayNow()) HideView();
  return true;
}

void VerifyRealNameView::ClickVisitorBtn() {
  HideView();
  VisitorConfirmView::ShowWindow();
}

void VerifyRealNameView::ClickConfirm() {
  HideView();
  // The verdict is taken again at the click: if play has become allowed since the form was shown,
  // the click only closes it.
  if (!MayPlayNow() && Rules()->IsAdditionForceQuit) QuitOrLeaveScene();
}

void VerifyRealNameView::ClickVerifyRealNameBtn() {
  switch (identifyType_) {
    case IdentifyType::IdCard:
      // The texts are copied out of the fields before the task starts, so clearing the fields
      // later does not affect the request.
      Verify(Handle(this), nameInputField_->GetText(), idCardNumberInputField_->GetText(), IdentifyType::IdCard)
          .Forget();
      break;
    case IdentifyType::BirthDay:
      Verify(Handle(this), nameInputField_->GetText(),
             yearInputField_->GetText() + "/" + monthInputField_->GetText() + "/" + dayInputField_->GetText(),
             IdentifyType::BirthDay)
          .Forget();
      break;
    default:
      break;
  }
}

// Parameters are taken by value because the task outlives the click: references could dangle once
// it is suspended. The form may also be destroyed during the wait, so `self` is tested before it
// is used.
Orvalis::Task<> VerifyRealNameView::Verify(Orvalis::Handle<VerifyRealNameView> self, std::string name,
                                           std::string personId, IdentifyType type) {
  const auto result = co_await EasyRealNameAgent::VerifyRealNameInfo(std::move(name), std::move(personId), type);
  // On failure the agent has told the player why, and the form stays for another try.
  if (result.Success && self) self->HideView();
}

// Keeps digits and X or x, up to 18 characters. "1101a2" becomes "11012"; setting that raises a
// second change, in which nothing is left to remove. Of 20 typed digits the first 18 stay.
void VerifyRealNameView::IDCardValueChange(const std::string& text) {
  // Static, so the pattern is built once and not at every keystroke.
  static const Orvalis::text::Regex kNotOfANumber(R"([^\dXx]*)");
  const std::string kept = kNotOfANumber.Replace(text, "");
  // An equal text raises no change, so this ends here.
  idCardNumberInputField_->SetText(std::string(Orvalis::text::Utf16Substring(kept, 0, kIdLength)));
}

}  // namespace HostRealName::UI
