// The launcher: the game-logic module's entry, the first scene, and the SDK facade.
#include <gmock/gmock.h>

#include "orvalis/launcher/components.h"
#include "orvalis/launcher/load_dll.h"
#include "orvalis/launcher/sdk/orvalis_sdk.h"
#include "orvalis/platform/hot_update/module_entry.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/ui/graphics/image.h"
#include "tests/launcher/sdk/sdk_game.h"

namespace Orvalis::examples {

// [module]
/// The game's own component, which its scenes name once the module has registered it.
class Board : public Component {};

ORVALIS_MODULE_ENTRY() { ComponentRegistry::Current().Register<Board>("Board"); }
// [/module]

namespace {

// [first_scene]
/// The launcher's scene. `LoadDll` starts the SDK as it starts, brings the patch up to date, loads the module and opens
/// the first game scene; a Debug build colours its "logo".
void BuildLaunchScene() {
  const Handle<SceneObject> launcher = SceneObject::Create("Launcher");
  SceneObject::Create("logo", launcher)->AddComponent<ui::Image>();
  launcher->AddComponent<Launch::LoadDll>();
}
// [/first_scene]

// [sdk]
/// Signs the player in as the distribution's first grant says, then goes on to the lobby.
Task<> SignIn(std::function<void()> enterLobby) {
  OrvalisSDK& sdk = OrvalisSDK::Instance();
  co_await sdk.Init();
  sdk.Login(std::move(enterLobby));
}
// [/sdk]

TEST(LauncherGuide, TheEntryRegistersTheGamesComponents) {
  test::TestEngine engine;
  OrvalisModuleMain();
  EXPECT_TRUE(ComponentRegistry::Current().Has("Board"));
}

TEST(LauncherGuide, TheFirstSceneHoldsTheLauncherAndItsLogo) {
  test::TestEngine engine;
  Launch::RegisterComponents();
  engine->Start("Launch", BuildLaunchScene);
  const Handle<SceneObject> launcher = engine->Find("Launcher");
  ASSERT_TRUE(launcher);
  EXPECT_TRUE(launcher->GetComponent<Launch::LoadDll>());
  EXPECT_TRUE(launcher->Find("logo")->GetComponent<ui::Image>());
}

TEST(LauncherGuide, SignsAGuestInThroughTheFacade) {
  test::SdkGame game;
  bool inLobby = false;
  SignIn([&] { inLobby = true; }).Forget();
  game.RunUntil([&] { return inLobby; });
  EXPECT_TRUE(OrvalisSDK::Instance().LegalLogin());
  EXPECT_FALSE(OrvalisSDK::Instance().PlayerId().empty());
}

}  // namespace
}  // namespace Orvalis::examples
