/*
 * Decides whether the guide on the limits for minors is due, fills in its text and records the
 * player's confirmation. `ShowGuideView` checks the stored preference and the flag, then takes the
 * view from the canvas; `ShowView` writes the text from `GuideText` after the game's handlers have
 * had their turn. `InitView` has to bind the parts before that, since `ShowView` uses the text
 * part unchecked. Confirming stores the answer, destroys the guide and may lead on to the
 * verification.
 */
#include "orvalis/realname/views/real_name_guide_view.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/text/format.h"
#include "orvalis/common/storage/data_helper.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"
#include "orvalis/realname/agent/real_name_ui_util.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/texts.h"
#include "orvalis/realname/views/internal/host_real_name_ui_util.h"
#include "orvalis/realname/views/internal/view_parts.h"

namespace HostRealName::UI {
namespace {

using namespace detail;
using Orvalis::RealName::EasyRealNameAgent;
using Orvalis::RealName::RealNameUiUtil;
using Orvalis::RealName::Term;
using Orvalis::RealName::PlayerData::PlayerBirthNameData;

// Stored on players' devices: under another key the earlier answers would no longer be found, and
// the guide would show again.
constexpr std::string_view kConfirmKey = "ConfirmRealNameGuide";

// Only the ages {0} to {3} are filled in, by `GuideText`; the amounts and the age 18 are fixed
// words of the text.
constexpr std::string_view kPayableText =
    "实名限制：\r\n"
    "如果您是未成年人，请在家长监督下填写自己真实的身份证信息，根据国家新闻出版署《关于防止未成年人沉迷网络游戏的通知》"
    "与《关于进一步严格管理切实防止未成年人沉迷网络游戏的通知》，对您有以下限制：\r\n"
    "游戏时长：\r\n"
    "一、只能在<b>周五、周六、周日</b>和<b>法定节假日</b>的<b>20时至21时</b>进行游戏。\r\n"
    "\r\n"
    "游戏充值：\r\n"
    "一、未满{0}周岁的用户不能充值。\r\n"
    "二、{1}周岁以上未满{2}周岁的用户，单次充值金额不得超过50元人民币，每月充值金额累计不得超过200元人民币。\r\n"
    "三、{3}周岁以上未满18周岁的用户，单次充值金额不得超过100元人民币，每月充值金额累计不得超过400元人民币。\r\n";

constexpr std::string_view kUnpayableText =
    "实名限制：\r\n"
    "如果您是未成年人，请在家长监督下填写自己真实的身份证信息，根据国家新闻出版署《关于防止未成年人沉迷网络游戏的通知》"
    "与《关于进一步严格管理切实防止未成年人沉迷网络游戏的通知》，对您有以下限制：\r\n"
    "游戏时长：\r\n"
    "1、只能在<b>周五、周六、周日</b>和<b>法定节假日</b>的<b>20时至21时</b>进行游戏。\r\n"
    "\r\n"
    "游戏充值：\r\n"
    "1、不可进行游戏充值。\r\n";

struct GuideStatics {
  bool NeedAlwaysGuide = false;
  Orvalis::Event<std::string(std::string)> FixText;
};

GuideStatics& Statics() { return Orvalis::Runtime::Current().Slot<GuideStatics>(); }

}  // namespace

bool& RealNameGuideView::NeedAlwaysGuide() { return Statics().NeedAlwaysGuide; }

Orvalis::Event<std::string(std::string)>& RealNameGuideView::FixRealNameGuideViewTextEvent() {
  return Statics().FixText;
}

bool RealNameGuideView::ConfirmRealNameGuide() {
  // A device without the preference reads 0, which counts as not confirmed.
  return Orvalis::Data::DataHelper::Instance().GetInt(kConfirmKey, 0) == 1;
}

void RealNameGuideView::SetConfirmRealNameGuide(bool confirmed) {
  auto& preferences = Orvalis::Data::DataHelper::Instance();
  preferences.SetInt(kConfirmKey, confirmed ? 1 : 0);
  preferences.Save();
}

Orvalis::Handle<RealNameGuideView> RealNameGuideView::ShowGuideView() {
  // The caller gets an empty handle here and has to test it before use.
  if (ConfirmRealNameGuide() && !NeedAlwaysGuide()) return {};
  const Handle<RealNameGuideView> guide = HostRealNameUiUtil::GetView<RealNameGuideView>();
  guide->ShowView();
  return guide;
}

std::string RealNameGuideView::GuideText() {
  // Kept in a local because `bands` below refers into the rules and needs them alive until the
  // text is formatted.
  const auto rules = Rules();
  if (!rules->CanChildrenPay) return Term("realname/guide_content_cannot_pay", kUnpayableText);
  // Rules whose file leaves the bands out have none; the text then names the usual bands.
  const auto& bands = rules->ChildrenPurchaseLimit;
  // Picks one end of a band, or the usual age if that row is missing. Without bands the ages are
  // 8, 8, 16 and 16; with two bands, {0} to {2} come from the rules and {3} is still 16.
  const auto age = [&](std::size_t row, bool upper, int usual) {
    if (row >= bands.size()) return usual;
    return static_cast<int>(upper ? bands[row].toAge : bands[row].fromAge);
  };
  return Orvalis::text::Format(Term("realname/guide_content", kPayableText), age(0, true, 8), age(1, false, 8),
                               age(1, true, 16), age(2, false, 16));
}

void RealNameGuideView::InitView() {
  using View = RealNameGuideView;
  static constexpr auto kParts = std::tuple{Part("panel/info/btn_group/btn_confirm", &View::confirmBtn_),
                                            Part("panel/info/desc/Text", &View::contentText_)};
  BindParts(*this, kParts);
  confirmBtn_->Clicked += {Handle(this), &RealNameGuideView::ClickConfirm};
  BaseUIView::InitView();
}

void RealNameGuideView::ShowView(const HostCommon::UI::ViewArguments& objects) {
  std::string text = GuideText();
  // If the handlers yield no value, the text stays as it was.
  if (const auto& fix = FixRealNameGuideViewTextEvent(); fix.HasHandlers()) text = fix.Raise(text).value_or(text);
  contentText_->SetText(std::move(text));
  BaseUIView::ShowView(objects);
}

void RealNameGuideView::HideView(const HostCommon::UI::ViewArguments& objects) {
  BaseUIView::HideView(objects);
  Object().Destroy();
}

void RealNameGuideView::ClickConfirm() {
  // The answer is stored first, because `HideView` destroys the guide's object; what follows it
  // uses static calls and no members. Hiding also has to come before the verification is
  // requested, as `VerifyRealNameView` hides itself again when it is shown while the guide is
  // active.
  SetConfirmRealNameGuide(true);
  HideView();
  if (Rules()->IsOpenRealNameTotalFunction && !PlayerBirthNameData::IsVerified() && EasyRealNameAgent::IsInit()) {
    RealNameUiUtil::ShowRealNameWindow("logic");
  }
}

}  // namespace HostRealName::UI
