/*
 * Registers the view kit's component classes with the current registry, so that templates can find
 * them by name. Spin and TermText are entered once without a prefix, and the other classes once
 * for each kit.
 */
#include "orvalis/view_kit/register.h"

#include <string>

#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/view_kit/views/kits.h"
#include "orvalis/view_kit/widgets/auto_destroy.h"
#include "orvalis/view_kit/widgets/delay_confirm.h"
#include "orvalis/view_kit/widgets/internal/spin.h"
#include "orvalis/view_kit/widgets/internal/term_text.h"
#include "orvalis/view_kit/widgets/long_touch.h"
#include "orvalis/view_kit/widgets/simple_animator.h"
#include "orvalis/view_kit/widgets/ui_trick.h"
#include "orvalis/view_kit/windows/dialog.h"
#include "orvalis/view_kit/windows/loading.h"
#include "orvalis/view_kit/windows/toast.h"

namespace Orvalis {
namespace view_kit {
namespace {

// AutoDestroy, SimpleAnimator and UITrick do not depend on the kit, so the same class is entered
// under each kit's name. The rest are separate instantiations for each kit.
template <class Kit>
void RegisterKit(ComponentRegistry& registry) {
  const auto named = [](std::string_view name) { return std::string(Kit::kPrefix) + std::string(name); };
  // This name and the loading window's come from the kit, while the others are the same in both
  // apart from the prefix.
  registry.Register<AutoDestroy>(named(Kit::kAutoDestroyName));
  registry.Register<DelayConfirm<Kit>>(named("DelayConfirm"));
  registry.Register<LoadingWindow<Kit>>(named(Kit::kLoadingViewName));
  registry.Register<LongTouch<Kit>>(named("LongTouch"));
  registry.Register<SimpleAnimator>(named("SimpleAnimator"));
  registry.Register<UITempMsg<Kit>>(named("UITempMsg"));
  registry.Register<UITrick>(named("UITrick"));
  registry.Register<UIWindowDialog<Kit>>(named("UIWindowDialog"));
}

}  // namespace

}  // namespace view_kit

void RegisterViewKit() {
  using namespace view_kit;
  ComponentRegistry& registry = ComponentRegistry::Current();
  registry.Register<Spin>("Spin");
  registry.Register<TermText>("TermText");
  RegisterKit<AccountKit>(registry);
  RegisterKit<RealNameKit>(registry);
}

}  // namespace Orvalis
