/*
 * Puts the real-name views into the component registry under fixed names, after registering the
 * view kit and the screen adapters. It also hands the toast widget a test for whether the guide is
 * on screen.
 */
#include "orvalis/realname/register.h"

#include <string>

#include "orvalis/platform/localization/terms.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/realname/views/internal/addition_info_view.h"
#include "orvalis/realname/views/internal/common_addition_tips.h"
#include "orvalis/realname/views/internal/host_real_name_ui_util.h"
#include "orvalis/realname/views/real_name_guide_view.h"
#include "orvalis/realname/views/real_name_info_btn.h"
#include "orvalis/realname/views/verify_real_name_view.h"
#include "orvalis/realname/views/visitor_confirm_view.h"
#include "orvalis/view_kit/realname_screen_adapt.h"
#include "orvalis/view_kit/register.h"

namespace HostRealName::UI {
namespace {

constexpr std::string_view kPrefix = "HostRealName.UI.";

/// No toast shows over the guide.
bool GuideShows() {
  // The guide is looked up afresh on each call, so none has to exist yet at registration; one that
  // exists but is hidden does not count.
  const Handle<SceneObject> canvas = HostRealNameUiUtil::GetRealNameCanvas();
  const Handle<SceneObject> guide = canvas->Find(RealNameGuideView::kViewName);
  return guide && guide->IsActiveInTree();
}

}  // namespace
}  // namespace HostRealName::UI

namespace Orvalis {

void RegisterRealName() {
  using namespace HostRealName::UI;
  RegisterViewKit();
  RealName::ScreenAdapt::Register();
  auto& registry = ComponentRegistry::Current();
  // Both parts become `std::string` first, since two string views cannot be joined with `+`. The
  // names are plain text: renaming a view class does not change them, and templates refer to the
  // text.
  const auto named = [](std::string_view name) { return std::string(kPrefix) + std::string(name); };
  registry.Register<AdditionInfoView>(named("AdditionInfoView"));
  registry.Register<CommonAdditionTips>(named("CommonAdditionTips"));
  registry.Register<RealNameGuideView>(named("RealNameGuideView"));
  registry.Register<RealNameInfoBtn>(named("RealNameInfoBtn"));
  registry.Register<VerifyRealNameView>(named("VerifyRealNameView"));
  registry.Register<VisitorConfirmView>(named("VisitorConfirmView"));
  // Passes the function, not its answer at this moment.
  HostCommon::UI::UITempMsg::SetSuppression(&GuideShows);
  terms::Load("Localization/RealNameViews");
}

}  // namespace Orvalis
