/*
 * Tests the launcher example in three independent steps: its module entry, its first scene and its
 * sign-in. The first two run on a bare test engine, the third on a game with the SDK.
 */
#include "docs/examples/launcher.h"

#include <gmock/gmock.h>

#include "orvalis/launcher/load_dll.h"
#include "orvalis/launcher/register.h"
#include "orvalis/launcher/sdk/orvalis_sdk.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/ui/graphics/image.h"
#include "tests/launcher/sdk/sdk_game.h"
#include "tests/support/test_engine.h"

// The example's module entry, which the launcher calls once it has loaded a module.
extern "C" void OrvalisModuleMain();

namespace Orvalis::examples {
namespace {

// Calls the entry directly, without loading a module, and then asks the current registry for a
// component that the entry should have added.
TEST(LauncherGuide, TheEntryRegistersTheGamesComponents) {
  test::TestEngine engine;
  OrvalisModuleMain();
  EXPECT_TRUE(ComponentRegistry::Current().Has("Board"));
}

TEST(LauncherGuide, TheFirstSceneHoldsTheLauncherAndItsLogo) {
  test::TestEngine engine;
  RegisterLauncher();
  engine->Start("Launch", BuildLaunchScene);
  const Handle<SceneObject> launcher = engine->Find("Launcher");
  // Asserted because the handle is dereferenced right after.
  ASSERT_TRUE(launcher);
  EXPECT_TRUE(launcher->GetComponent<Launch::LoadDll>());
  EXPECT_TRUE(launcher->Find("logo")->GetComponent<ui::Image>());
}

TEST(LauncherGuide, SignsAGuestInThroughTheFacade) {
  test::SdkGame game;
  bool inLobby = false;
  // The task is let go with Forget, so the callback's flag is what tells that the sign-in is over.
  // RunUntil keeps the game running until then, while the captured flag is still in scope.
  SignIn([&] { inLobby = true; }).Forget();
  game.RunUntil([&] { return inLobby; });
  EXPECT_TRUE(OrvalisSDK::Instance().LegalLogin());
  EXPECT_FALSE(OrvalisSDK::Instance().PlayerId().empty());
}

}  // namespace
}  // namespace Orvalis::examples
