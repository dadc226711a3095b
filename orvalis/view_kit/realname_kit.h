#pragma once

#include "orvalis/view_kit/easing/easing.h"
#include "orvalis/view_kit/views/base_ui_view.h"
#include "orvalis/view_kit/views/kits.h"
#include "orvalis/view_kit/views/templates.h"
#include "orvalis/view_kit/widgets/auto_destroy.h"
#include "orvalis/view_kit/widgets/delay_confirm.h"
#include "orvalis/view_kit/widgets/long_touch.h"
#include "orvalis/view_kit/widgets/simple_animator.h"
#include "orvalis/view_kit/widgets/ui_trick.h"
#include "orvalis/view_kit/windows/toast.h"
#include "orvalis/view_kit/windows/ui_util.h"

/// The real-name module's copy of the view kit, under the module's own names. Its windows are the views
/// "UIWindowDialog", "UIWindowBigDialog", "UITempMsg" and "UILoading" of the folder "Common", which its
/// "Common/template_adapter" lists; template classes bear the prefix "HostCommon.UI.". The module hides toasts
/// under its guide through `UITempMsg::SetSuppression`.
namespace HostCommon::UI {

using Orvalis::view_kit::DialogButton;
using Orvalis::view_kit::DialogOption;
using Orvalis::view_kit::IView;
using Orvalis::view_kit::LoadingSprites;
using Orvalis::view_kit::NameSundry;
using Orvalis::view_kit::NameTuple;
using Orvalis::view_kit::NavigationEvent;
using Orvalis::view_kit::SimpleAnimator;
using Orvalis::view_kit::TemplateAdapter;
using Orvalis::view_kit::TextAnchor;
using Orvalis::view_kit::UITrick;
using Orvalis::view_kit::View2Template;
using Orvalis::view_kit::ViewArguments;

using RGAutoDestory = Orvalis::view_kit::AutoDestroy;
using BaseUIView = Orvalis::view_kit::BaseUIView<Orvalis::view_kit::RealNameKit>;
using DelayConfirm = Orvalis::view_kit::DelayConfirm<Orvalis::view_kit::RealNameKit>;
using LongTouch = Orvalis::view_kit::LongTouch<Orvalis::view_kit::RealNameKit>;
using UILoading = Orvalis::view_kit::LoadingWindow<Orvalis::view_kit::RealNameKit>;
using UITempMsg = Orvalis::view_kit::UITempMsg<Orvalis::view_kit::RealNameKit>;
using UIWindowDialog = Orvalis::view_kit::UIWindowDialog<Orvalis::view_kit::RealNameKit>;
using UiUtil = Orvalis::view_kit::UiUtil<Orvalis::view_kit::RealNameKit>;
using ViewManager = Orvalis::view_kit::ViewManager<Orvalis::view_kit::RealNameKit>;

}  // namespace HostCommon::UI

namespace HostCloudSave::UI::Tween {

using Orvalis::view_kit::easing::AnimationCurve;
using Orvalis::view_kit::easing::AxisConstraint;
using Orvalis::view_kit::easing::ConcreteEaseMethods;
using Orvalis::view_kit::easing::Ease;
using Orvalis::view_kit::easing::EaseMethods;
using Orvalis::view_kit::easing::EaseStyle;

}  // namespace HostCloudSave::UI::Tween
