/*
 * Opens the developer options by key, looks into one category and closes them, each step starting
 * from the screen the last one left.
 */
#include <SDL.h>

#include "desktop/options/option_panel_view.h"
#include "desktop/window/input_events.h"
#include "orvalis/framework/debug/debug_options.h"
#include "sample/tour/chapters.h"

namespace Orvalis::sample {
namespace {

constexpr const char* kPanel = "OptionPanel/Card";

std::string Category(std::string_view name) {
  return std::string(kPanel) + "/Categories/Viewport/Content/" + std::string(name);
}

}  // namespace

void TourOptions(Tour& tour) {
  tour.Step("Open the developer options", [&] {
    // Zeroed first, so that the fields not set below hold no garbage.
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_F1;
    desktop::SendToUi(press);
    tour.WaitFor(Category(brinnet::DebugOptions::CheatsRestoreCategory));
  });
  tour.Step("Look at the robots' options", [&] {
    tour.Click(Category(brinnet::DebugOptions::BattleCategory));
    tour.WaitFor(Category(brinnet::DebugOptions::BattleCategory) + "/Mark");
  });
  tour.Step("Close the developer options", [&] {
    tour.Click(std::string(kPanel) + "/Close");
    // Looks once without waiting, so the panel must be gone when the click returns.
    tour.Expect(!tour.Sees(kPanel), "the options have closed");
  });
}

}  // namespace Orvalis::sample
