/*
 * Reads the flags, builds the host and then runs either the window or the scripted tour, which
 * also steps in where there is no display. Failures travel as exceptions up to `main`, which turns
 * them into a line on standard error and an exit status: 2 for a wrong flag, 1 for anything else.
 * Help is printed before a host is made.
 */
#include <fmt/core.h>

#include "desktop/window/window.h"
#include "sample/host.h"
#include "sample/options.h"
#include "sample/tour/chapters.h"

namespace Orvalis::sample {
namespace {

void PlayInWindow(Host& host) {
  fmt::print("The library's log goes to {}\n", host.Log().File().string());
  // Standard output may be buffered when it is not a terminal; flushed here, the path can be read
  // while the window is still open.
  std::fflush(stdout);
  desktop::Window window("Orvalis sample", [&](int width, int height) { host.Device().Resize(width, height); });
  host.Launch();
  window.Run();
}

void PlayTour(Host& host, const std::filesystem::path& pictures) {
  Tour tour(host, pictures);
  ResumeRealNameClock();
  host.Launch();
  for (const auto chapter : kChapters) chapter(tour);
  fmt::print("The tour passed. Its pictures and the library's log are in {}\n", pictures.string());
}

void Play(const Options& options) {
  Host host(options);
  if (!options.Tour) {
    if (desktop::HasDisplay()) return PlayInWindow(host);
    fmt::print("There is no display, so here is the tour.\n");
  }
  PlayTour(host, options.Pictures);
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
