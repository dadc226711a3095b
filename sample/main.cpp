#include <fmt/core.h>

#include "desktop/window/window.h"
#include "sample/game/game.h"
#include "sample/host.h"
#include "sample/options.h"
#include "sample/tour/chapters.h"

namespace Orvalis::sample {
namespace {

void PlayInWindow(sandbox::Device& device) {
  desktop::Window window("Orvalis sample", [&](int width, int height) { device.Resize(width, height); });
  const auto services = StartGame();
  window.Run();
}

void PlayTour(sandbox::Device& device, const std::filesystem::path& pictures) {
  Tour tour(device, pictures);
  const auto services = StartGame();
  for (const auto chapter : kChapters) chapter(tour);
  fmt::print("The tour passed. Its pictures are in {}\n", pictures.string());
}

void Play(const Options& options) {
  Host host(options);
  if (!options.Tour) {
    if (desktop::HasDisplay()) return PlayInWindow(host.Device());
    fmt::print("There is no display, so here is the tour.\n");
  }
  PlayTour(host.Device(), options.Pictures);
}

}  // namespace
}  // namespace Orvalis::sample

int main(int argc, char** argv) {
  namespace sample = Orvalis::sample;
  try {
    const sample::Options options = sample::ParseOptions({argv + 1, argv + argc});
    if (options.Help) {
      fmt::print("{}", sample::Usage());
    } else {
      sample::Play(options);
    }
    return 0;
  } catch (const sample::UsageError& error) {
    fmt::print(stderr, "sample: {}; --help lists the flags\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    fmt::print(stderr, "sample: {}\n", error.what());
    return 1;
  }
}
