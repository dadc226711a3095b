/*
 * Sends no input, and only checks that scene, loaded module and label are as the patched game
 * leaves them.
 */
#include "orvalis/platform/hot_update/module.h"
#include "orvalis/platform/scene/engine.h"
#include "sample/game/words.h"
#include "sample/settings.h"
#include "sample/tour/chapters.h"

namespace Orvalis::sample {

void TourLaunch(Tour& tour) {
  tour.Step("See that the patch runs", [&] {
    tour.Expect(Engine::Current().SceneName() == "SceneTest", "the launcher has opened the game's scene");
    // Compares whole lists, so an extra module fails as a missing one does.
    tour.Expect(hot_update::LoadedModules() == std::vector<std::string>{kGameModuleName}, "one module is loaded");
    tour.ExpectText("Edition", Translate("The patched game runs."));
  });
}

}  // namespace Orvalis::sample
