/*
 * Ties the real-name views to the systems that look them up: the component registry, the toast's
 * suppression check and the localization terms. The views are registered under prefixed names, and
 * `GuideShows` is handed over as a callback that looks for the guide each time it is called.
 */
#include "orvalis/realname/views/register.h"

#include <string>

#include "orvalis/platform/localization/terms.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/realname/views/addition_info_view.h"
#include "orvalis/realname/views/common_addition_tips.h"
#include "orvalis/realname/views/host_real_name_ui_util.h"
#include "orvalis/realname/views/real_name_guide_view.h"
#include "orvalis/realname/views/real_name_info_btn.h"
#include "orvalis/realname/views/verify_real_name_view.h"
#include "orvalis/realname/views/visitor_confirm_view.h"
#include "orvalis/view_kit/components.h"

namespace HostRealName::UI {
namespace {

// Templates refer to the views by the full names, so the prefix and the names below have to match
// what the templates contain.
constexpr std::string_view kPrefix = "HostRealName.UI.";

/// No toast shows over the guide.
bool GuideShows() {
  const Handle<SceneObject> canvas = HostRealNameUiUtil::GetRealNameCanvas();
  // `Find` only looks. `GetView` would make a guide when there is none, just to answer the
  // question.
  const Handle<SceneObject> guide = canvas->Find(RealNameGuideView::kViewName);
  return guide && guide->IsActiveInTree();
}

}  // namespace

void RegisterRealNameViews() {
  Orvalis::view_kit::RegisterComponents();
  auto& registry = Orvalis::ComponentRegistry::Current();
  // "VerifyRealNameView" becomes "HostRealName.UI.VerifyRealNameView".
  const auto named = [](std::string_view name) { return std::string(kPrefix) + std::string(name); };
  registry.Register<AdditionInfoView>(named("AdditionInfoView"));
  registry.Register<CommonAdditionTips>(named("CommonAdditionTips"));
  registry.Register<RealNameGuideView>(named("RealNameGuideView"));
  registry.Register<RealNameInfoBtn>(named("RealNameInfoBtn"));
  registry.Register<VerifyRealNameView>(named("VerifyRealNameView"));
  registry.Register<VisitorConfirmView>(named("VisitorConfirmView"));
  HostCommon::UI::UITempMsg::SetSuppression(&GuideShows);
  Orvalis::terms::Load("Localization/RealNameViews");
}

}  // namespace HostRealName::UI
