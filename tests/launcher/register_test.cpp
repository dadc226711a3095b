#include "orvalis/launcher/register.h"

#include <gmock/gmock.h>

#include "orvalis/accounts/ui_hooks/account_views.h"
#include "orvalis/platform/scene/component_registry.h"
#include "tests/support/test_engine.h"

namespace Orvalis {
namespace {

// A host with the launcher calls only this one, so each room that a game's templates and start need is in it.
TEST(Registration, TheLaunchersOneCallRegistersEveryRoomThatTheStartNeeds) {
  test::TestEngine engine;
  RegisterLauncher();
  RegisterLauncher();
  const ComponentRegistry& registry = ComponentRegistry::Current();
  for (const char* name :
       {"Button", "Camera", "RigidBody", "Loom", "HostCommon.UI.DelayConfirm", "CoreKit.ScreenAdaptComponent",
        "CoreKit.Agent.EmptyAccountAgent", "HyperLinkRichText", "LoadDll"}) {
    EXPECT_TRUE(registry.Has(name)) << name;
  }
  EXPECT_NO_THROW(Services::Accounts::AccountViews::Current());
  EXPECT_FALSE(registry.Has("HostRealName.UI.VerifyRealNameView")) << "The real-name module registers itself.";
}

}  // namespace
}  // namespace Orvalis
