// The launcher: the game-logic module's entry, the first scene, and the SDK facade.
#include "docs/examples/launcher.h"

#include "orvalis/launcher/load_dll.h"
#include "orvalis/launcher/register.h"
#include "orvalis/launcher/sdk/orvalis_sdk.h"
#include "orvalis/platform/hot_update/module_entry.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/ui/graphics/image.h"

namespace Orvalis::examples {

// [module]
/// The game's own component, which its scenes name once the module has registered it.
class Board : public Component {};

ORVALIS_MODULE_ENTRY() { ComponentRegistry::Current().Register<Board>("Board"); }
// [/module]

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

}  // namespace Orvalis::examples
