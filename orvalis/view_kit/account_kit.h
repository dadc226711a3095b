#pragma once

#include "orvalis/view_kit/easing/easing.h"
#include "orvalis/view_kit/views/base_ui_view.h"
#include "orvalis/view_kit/views/kits.h"
#include "orvalis/view_kit/widgets/auto_destroy.h"
#include "orvalis/view_kit/widgets/delay_confirm.h"
#include "orvalis/view_kit/widgets/long_touch.h"
#include "orvalis/view_kit/widgets/simple_animator.h"
#include "orvalis/view_kit/widgets/ui_trick.h"
#include "orvalis/view_kit/windows/toast.h"
#include "orvalis/view_kit/windows/ui_util.h"

/// The account module's copy of the view kit, under the module's own names. Its templates are
/// "AccountSdkPrefabs/ui_loading", "AccountSdkPrefabs/window_dialog" and "AccountSdkPrefabs/temp_message", loaded
/// through `KitTemplates<AccountKit>::SetLoader`; template classes bear the prefix
/// "Orvalis.Services.Accounts.Utils.UI.".
namespace Orvalis::Services::Accounts::Utils::UI {

using view_kit::DialogButton;
using view_kit::DialogOption;
using view_kit::IView;
using view_kit::NavigationEvent;
using view_kit::SimpleAnimator;
using view_kit::TextAnchor;
using view_kit::UITrick;
using view_kit::ViewArguments;

using AccountServiceAutoDestroy = view_kit::AutoDestroy;
using BaseUIView = view_kit::BaseUIView<view_kit::AccountKit>;
using DelayConfirm = view_kit::DelayConfirm<view_kit::AccountKit>;
using LongTouch = view_kit::LongTouch<view_kit::AccountKit>;
using UITempMsg = view_kit::UITempMsg<view_kit::AccountKit>;
using UIWindowDialog = view_kit::UIWindowDialog<view_kit::AccountKit>;
using UiUtil = view_kit::UiUtil<view_kit::AccountKit>;
using ViewManager = view_kit::ViewManager<view_kit::AccountKit>;

}  // namespace Orvalis::Services::Accounts::Utils::UI

namespace Orvalis::Services::Accounts::Sdk::UI::Tween {

using view_kit::easing::AnimationCurve;
using view_kit::easing::AxisConstraint;
using view_kit::easing::ConcreteEaseMethods;
using view_kit::easing::Ease;
using view_kit::easing::EaseMethods;
using view_kit::easing::EaseStyle;

}  // namespace Orvalis::Services::Accounts::Sdk::UI::Tween
