// What a game calls of the view kit, under each module's names: the view stack and back navigation, the dialogs, toasts
// and loading windows with their setters, the small widgets, the template lookup and the easing table.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "names.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/view_kit/account_kit.h"
#include "orvalis/view_kit/easing/easing.h"
#include "orvalis/view_kit/realname_kit.h"
#include "orvalis/view_kit/register.h"
#include "orvalis/view_kit/views/templates.h"
#include "orvalis/view_kit/widgets/input_fields.h"
#include "orvalis/view_kit/windows/loading.h"

namespace {

using namespace Orvalis;
using view_kit::BaseUIView;
using view_kit::DelayConfirm;
using view_kit::DialogButton;
using view_kit::DialogOption;
using view_kit::LongTouch;
using view_kit::UITempMsg;
using view_kit::UIWindowDialog;
using view_kit::ViewManager;

// What both modules' kits offer alike: each is a copy of its own, so each is named.
template <class Kit>
void NameKit() {
  // The stack of shown views, the persistent ones, and back navigation, which the game hands in.
  names::Types<ViewManager<Kit>, BaseUIView<Kit>>();
  names::Names(&ViewManager<Kit>::PushView, &ViewManager<Kit>::PopView, &ViewManager<Kit>::PeekView,
               &ViewManager<Kit>::RemoveView, &ViewManager<Kit>::ExistPersistView, &ViewManager<Kit>::AddPersistView,
               &ViewManager<Kit>::RemovePersistView, &ViewManager<Kit>::RunNavigationEvent, &BaseUIView<Kit>::Active,
               &BaseUIView<Kit>::SetActive, &BaseUIView<Kit>::InitView, &BaseUIView<Kit>::ShowView,
               &BaseUIView<Kit>::HideView, &BaseUIView<Kit>::OnEvent);

  // Dialogs, which the game shows and then changes through chained setters.
  using Dialog = UIWindowDialog<Kit>;
  names::Types<Dialog>();
  names::Names(&Dialog::ShowDialog, &Dialog::ShowNewDialog, &Dialog::OnClickConfirm, &Dialog::OnClickCancel,
               &Dialog::SetTitleImage, &Dialog::SetBackground, &Dialog::SetTitleActive, &Dialog::SetTitleText,
               &Dialog::SetContentText, &Dialog::SetContentAnchor, &Dialog::SetBgWidth);

  // Toasts, loading windows and the two ways to show a dialog, in one place.
  using Util = view_kit::UiUtil<Kit>;
  names::Types<UITempMsg<Kit>, view_kit::LoadingWindow<Kit>>();
  names::Names(&UITempMsg<Kit>::ShowTmpMsg, &Util::ShowLoadingWindow, &Util::HideLoadingWindow,
               static_cast<Handle<Dialog> (*)(const Handle<SceneObject>&, const std::string&, const std::string&,
                                              std::function<void()>, std::function<void()>, DialogOption)>(
                   &Util::ShowDialogWindow),
               static_cast<Handle<Dialog> (*)(const Handle<SceneObject>&, const std::string&, const std::string&,
                                              DialogButton, DialogButton, DialogOption)>(&Util::ShowDialogWindow),
               &Util::template GetOrAddComponent<DelayConfirm<Kit>>);

  // The confirmation panel that unlocks after a countdown, and the long press.
  names::Types<DelayConfirm<Kit>, LongTouch<Kit>>();
  names::Names(&DelayConfirm<Kit>::ShowDelayConfirm, &DelayConfirm<Kit>::OnClickAgree,
               &DelayConfirm<Kit>::OnClickDisagree, &LongTouch<Kit>::OnPointerDown, &LongTouch<Kit>::OnPointerUp,
               &LongTouch<Kit>::SetThreshold);
}

}  // namespace

int main() {
  namespace account = Orvalis::Services::Accounts::Utils::UI;
  namespace realname = HostCommon::UI;
  namespace easing = Orvalis::view_kit::easing;

  // The kit's classes become known to templates.
  names::Names(&Orvalis::RegisterViewKit);

  // The view interface and the navigation events, shared by both modules.
  names::Types<account::IView, account::NavigationEvent, account::ViewArguments, account::DialogOption,
               account::DialogButton, account::TextAnchor, realname::IView, realname::NavigationEvent>();

  NameKit<Orvalis::view_kit::AccountKit>();
  NameKit<Orvalis::view_kit::RealNameKit>();

  // The account module's names: the view stack's emptiness, its toast, loading window and input fields.
  names::Types<account::ViewManager, account::BaseUIView, account::UIWindowDialog, account::UITempMsg,
               account::AccountServiceAutoDestroy, account::DelayConfirm, account::LongTouch, account::SimpleAnimator,
               account::UITrick, account::UiUtil>();
  names::Names(&account::ViewManager::IsViewStackEmpty, &account::UITempMsg::ShowMsg,
               &account::UiUtil::SetInputFieldInvisible, &account::UiUtil::SetInputFieldVisible,
               &account::UiUtil::LimitInputFieldLength, &account::UiUtil::uiLoadingPath,
               &Orvalis::view_kit::SetInputFieldMasked, &Orvalis::view_kit::LimitInputFieldLength,
               &Orvalis::view_kit::KitTemplates<Orvalis::view_kit::AccountKit>::SetLoader);

  // The loading window's timer, and the frame animation and password toggle of both modules.
  names::Names(&account::AccountServiceAutoDestroy::OnTaken, &account::AccountServiceAutoDestroy::DoDestory,
               &account::AccountServiceAutoDestroy::CancelDestroy, &account::AccountServiceAutoDestroy::SetDestroyTime,
               &account::SimpleAnimator::RunAnim, &account::SimpleAnimator::Sprites, &account::SimpleAnimator::SetImage,
               &account::UITrick::MyState, &account::UITrick::SetMyState, &account::UITrick::HandleTrick,
               &account::UITrick::HandleState);

  // The real-name module's names: views found by name in a template folder, its large dialog's parts, its loading
  // window, toasts held back under its guide, its input fields, and the game's own pairs of names as a data asset.
  names::Types<realname::ViewManager, realname::BaseUIView, realname::UIWindowDialog, realname::UITempMsg,
               realname::UILoading, realname::RGAutoDestory, realname::DelayConfirm, realname::LongTouch,
               realname::SimpleAnimator, realname::UITrick, realname::UiUtil, realname::TemplateAdapter,
               realname::View2Template, realname::LoadingSprites, realname::NameSundry, realname::NameTuple>();
  names::Names(static_cast<Orvalis::Handle<Orvalis::SceneObject> (*)(std::string_view, std::string_view)>(
                   &realname::UiUtil::GetViewTemplate),
               &realname::UiUtil::GetViewTemplate<realname::UITempMsg>,
               &realname::UiUtil::InstantiateCommonView<realname::UITempMsg>,
               &realname::UiUtil::GetCommonView<realname::UILoading>,
               &realname::UiUtil::GetOrAddComponent<realname::UITrick>, &realname::UiUtil::SetInputFieldPassword,
               &realname::UiUtil::SetInputFieldStandard, &realname::UIWindowDialog::GetTMPAlignment,
               &realname::UIWindowDialog::DealBtnImageText, &realname::UILoading::ShowLoadingWindow,
               &realname::UILoading::HideLoadingWindow, &realname::UITempMsg::SetSuppression,
               &Orvalis::view_kit::GetViewTemplate, &realname::RGAutoDestory::OnTaken,
               &realname::RGAutoDestory::DoDestory, &realname::RGAutoDestory::CancelDestroy,
               &realname::SimpleAnimator::RunAnim, &realname::UITrick::HandleTrick, &realname::UITrick::MyState,
               &realname::UITrick::SetMyState, &Orvalis::assets::LoadResource<realname::NameSundry>);

  // The easing table, under both modules' names: the curves by style and by name, the formulas, and the easings made
  // from curves, Bézier control values, vectors and rotations.
  names::Types<easing::Ease, easing::EaseStyle, easing::AxisConstraint, easing::AnimationCurve, easing::EaseMethods,
               easing::ConcreteEaseMethods, Orvalis::Services::Accounts::Sdk::UI::Tween::EaseMethods,
               HostCloudSave::UI::Tween::EaseMethods, HostCloudSave::UI::Tween::ConcreteEaseMethods>();
  names::Names(&easing::EaseMethods::GetEase, &easing::EaseMethods::EasedLerp, &easing::EaseMethods::FromAnimationCurve,
               &easing::EaseMethods::FromVerticalScalingAnimationCurve, &easing::EaseMethods::FromScalingAnimationCurve,
               &easing::EaseMethods::CubicBezier, &easing::EaseMethods::EaseVector2, &easing::EaseMethods::EaseVector3,
               &easing::EaseMethods::EaseVector4, &easing::EaseMethods::EaseQuaternion,
               &easing::ConcreteEaseMethods::BackEaseInFull, &easing::ConcreteEaseMethods::BackEaseOutFull,
               &easing::ConcreteEaseMethods::BackEaseInOutFull, &easing::ConcreteEaseMethods::ElasticEaseInFull,
               &easing::ConcreteEaseMethods::ElasticEaseOutFull, &easing::ConcreteEaseMethods::ElasticEaseInOutFull);
  names::Names(&easing::EaseMethods::LinearEaseNone, &easing::ConcreteEaseMethods::LinearEaseNone);
#define NAME_FAMILY(family)                                                                           \
  names::Names(&easing::EaseMethods::family##EaseIn, &easing::EaseMethods::family##EaseOut,           \
               &easing::EaseMethods::family##EaseInOut, &easing::ConcreteEaseMethods::family##EaseIn, \
               &easing::ConcreteEaseMethods::family##EaseOut, &easing::ConcreteEaseMethods::family##EaseInOut)
  NAME_FAMILY(Linear);
  NAME_FAMILY(Back);
  NAME_FAMILY(Bounce);
  NAME_FAMILY(Circle);
  NAME_FAMILY(Cubic);
  NAME_FAMILY(Elastic);
  NAME_FAMILY(Expo);
  NAME_FAMILY(Quad);
  NAME_FAMILY(Quart);
  NAME_FAMILY(Quint);
  NAME_FAMILY(Sine);
  NAME_FAMILY(Strong);
#undef NAME_FAMILY

  return names::Report("view_kit");
}
