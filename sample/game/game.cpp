// The game's logic, which the launcher loads from the patch or, without one, from the packaged content. It knows the
// library only by its headers, as any game does.
#include "orvalis/framework/debug/debug_options.h"
#include "orvalis/platform/hot_update/module_entry.h"
#include "orvalis/platform/options/option_panel.h"
#include "orvalis/platform/scene/component_registry.h"
#include "sample/game/notice_board.h"
#include "sample/game/sign_in_screen.h"
#include "sample/game/sky_lanterns.h"

ORVALIS_MODULE_ENTRY() {
  Orvalis::ComponentRegistry& registry = Orvalis::ComponentRegistry::Current();
  registry.Register<Orvalis::sample::SignInScreen>("SignInScreen");
  registry.Register<Orvalis::sample::NoticeBoard>("NoticeBoard");
  registry.Register<Orvalis::sample::SkyLanterns>("SkyLanterns");
  // The developer options, which a host may list in a panel of its own.
  brinnet::DebugOptions::Register(Orvalis::options::OptionPanel::Current());
}
