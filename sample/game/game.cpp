#include "sample/game/game.h"

#include "orvalis/platform/assets/content/content.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/scene/engine.h"
#include "sample/game/sign_in_screen.h"

namespace Orvalis::sample {

std::shared_ptr<GameServices> StartGame() {
  ComponentRegistry::Current().Register<SignInScreen>("SignInScreen");
  Engine::Current().Start();
  const auto scene = assets::LoadScene("SignIn");
  scene.Wait();
  if (scene.Status() != assets::LoadStatus::Succeeded) throw Error(scene.ErrorText());
  return StartServices();
}

}  // namespace Orvalis::sample
