/*
 * Shows a short tip, either in its own panel or as a toast when certain real-name windows are
 * already open. ShowTips records whether the tip comes from the play-time limit before it shows
 * the view, because that flag decides which closing button appears and whether confirming also
 * ends play. The button for changing the real name leads to the channel or to the module's own
 * window, depending on who keeps the records.
 */
#include "orvalis/realname/views/internal/common_addition_tips.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/common/ui_hooks/common_ui_util.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"
#include "orvalis/realname/agent/real_name_ui_util.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/views/internal/host_real_name_ui_util.h"
#include "orvalis/realname/views/internal/view_parts.h"

namespace HostRealName::UI {
namespace {

using namespace detail;
using Orvalis::RealName::EasyRealNameAgent;
using Orvalis::RealName::RealNameUiUtil;
using Orvalis::RealName::Config::RealNameInfoFrom;
using Orvalis::RealName::PlayerData::PlayerBirthNameData;

struct TipsStatics {
  Orvalis::Event<void()> AfterShow;
  Orvalis::Event<void()> AfterHide;
};

TipsStatics& Statics() { return Orvalis::Runtime::Current().Slot<TipsStatics>(); }

// Accepts a std::string or a string literal, which std::any holds as const char*. No argument, or
// one of another type, gives an empty tip.
std::string TextArgument(const HostCommon::UI::ViewArguments& objects) {
  if (objects.empty()) return {};
  if (const auto* text = std::any_cast<std::string>(&objects[0])) return *text;
  if (const auto* text = std::any_cast<const char*>(&objects[0])) return *text;
  return {};
}

/// The windows' owner when it is a node, else none: the kit then has nowhere to show the toast, and the hook table logs
/// that.
std::any NodeOwner() {
  std::any owner = EasyRealNameAgent::ShowLoadingTransformParent();
  // The pointer form of any_cast yields null on a type mismatch instead of throwing, so an owner
  // of another type is simply dropped.
  if (std::any_cast<Handle<SceneObject>>(&owner)) return owner;
  return {};
}

}  // namespace

Orvalis::Event<void()>& CommonAdditionTips::AfterShowView() { return Statics().AfterShow; }
Orvalis::Event<void()>& CommonAdditionTips::AfterHideView() { return Statics().AfterHide; }

Orvalis::Handle<CommonAdditionTips> CommonAdditionTips::ShowTips(const std::string& tip, bool fromTimeAddition) {
  const Handle<CommonAdditionTips> tips = HostRealNameUiUtil::GetView<CommonAdditionTips>();
  // Set on each call, since GetView may return a view that still carries the flag of an earlier
  // tip.
  tips->fromPlayTimeAddition_ = fromTimeAddition;
  tips->ShowView({tip});
  return tips;
}

void CommonAdditionTips::InitView() {
  BaseUIView::InitView();
  using View = CommonAdditionTips;
  static constexpr auto kParts = std::tuple{Part("panel/tip/desc/Text", &View::tipText_),
                                            Part("panel/tip/btn_group/btn_confirm", &View::confirmBtn_),
                                            Part("panel/tip/btn_group/btn_changeRealName", &View::changeRealNameBtn_),
                                            Part("panel/tip/btn_group/btn_quit", &View::quitBtn_)};
  BindParts(*this, kParts);
  const Handle self(this);
  confirmBtn_->Clicked += {self, &CommonAdditionTips::ClickConfirm};
  // Both closing buttons share one handler; ShowView makes just one of them visible.
  quitBtn_->Clicked += {self, &CommonAdditionTips::ClickConfirm};
  changeRealNameBtn_->Clicked += {self, &CommonAdditionTips::ClickChangeRealName};
}

void CommonAdditionTips::ShowView(const HostCommon::UI::ViewArguments& objects) {
  const std::string tip = TextArgument(objects);
  if (CanvasShows({"VerifyRealNameView", "VisitorConfirmView", "RealNameGuideView"})) {
    Orvalis::UI::CommonUiUtil::ShowMsg(NodeOwner(), tip, 6);
    // The base method is called directly, so AfterHideView is not raised for a tip that went out
    // as a toast. Removing the view from the stack covers a panel left open by an earlier tip.
    BaseUIView::HideView();
    HostCommon::UI::ViewManager::RemoveView(Handle<HostCommon::UI::IView>(this));
    return;
  }
  const auto rules = Rules();
  // The quit button needs a play-time tip, forced quitting and no target scene; an unset scene
  // name counts as empty. With a scene named "Lobby" the confirm button is shown instead.
  const bool quit =
      fromPlayTimeAddition_ && rules->IsAdditionForceQuit && rules->AdditionGotoSceneName.value_or("").empty();
  SetShown(quitBtn_.Get(), quit);
  SetShown(confirmBtn_.Get(), !quit);
  BaseUIView::ShowView(objects);
  tipText_->SetText(tip);
  SetShown(changeRealNameBtn_.Get(), PlayerBirthNameData::CanChangeRealName());
  SetCaption(changeRealNameBtn_, ChangeCaption());
  AfterShowView().Raise();
  HostCommon::UI::ViewManager::PushView(Handle<HostCommon::UI::IView>(this));
}

void CommonAdditionTips::HideView(const HostCommon::UI::ViewArguments& objects) {
  BaseUIView::HideView(objects);
  AfterHideView().Raise();
  HostCommon::UI::ViewManager::RemoveView(Handle<HostCommon::UI::IView>(this));
}

// Answers true to each navigation event and does nothing else, so this method never closes the
// tip.
bool CommonAdditionTips::OnEvent(HostCommon::UI::NavigationEvent) { return true; }

void CommonAdditionTips::ClickConfirm() {
  HideView();
  const auto rules = Rules();
  // The scene name is not tested here, unlike for the choice of button, so confirming also takes
  // this path when a target scene is set.
  if (fromPlayTimeAddition_ && rules->IsAdditionForceQuit) QuitOrLeaveScene();
}

void CommonAdditionTips::ClickChangeRealName() {
  HideView();
  // The rules are read again at the click. If the module keeps the records, the right to change is
  // tested anew, because it may have been used up since the tip was shown.
  const auto from = Rules()->RealNameInfoFrom;
  if (from == RealNameInfoFrom::Channel) {
    AskChannel();
  } else if (from == RealNameInfoFrom::Orvalis) {
    if (PlayerBirthNameData::CanChangeRealName()) {
      RealNameUiUtil::ShowRealNameWindow("Tips修改");
    } else {
      Toast("当前实名修改次数已达到上限");
    }
  }
}

}  // namespace HostRealName::UI
