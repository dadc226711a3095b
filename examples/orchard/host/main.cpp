// The orchard's host: it starts the local backend, points the game at it, and runs the launcher, which brings the
// game logic from the backend's patch. There is no window: each frame is painted into memory, and with a file name
// as its argument the host keeps the last one there as a PNG.
#include <fmt/core.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "desktop/paint/painter.h"
#include "desktop/paint/text_shaper.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/launcher/register.h"
#include "orvalis/platform/assets/content/content.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/scene/engine.h"
#include "sandbox/connection/connection_settings.h"
#include "sandbox/connection/sandbox_process.h"
#include "sandbox/device/device.h"
#include "sandbox/web_view/web_views.h"
#include "settings.h"

namespace orchard {
namespace {

using namespace Orvalis;
namespace fs = std::filesystem;

/// A new folder below the system's temporary one, removed with what it holds.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string name = (fs::temp_directory_path() / "orchard-XXXXXX").string();
    if (!mkdtemp(name.data())) throw Error("No temporary folder can be made: " + name);
    path_ = name;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

/// Runs frames at 60 a second until the game asks to quit or something has failed, and paints each one.
desktop::Picture RunFrames(Engine& engine, const std::exception_ptr& failure) {
  constexpr auto kFrame = std::chrono::microseconds(16'667);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  desktop::Picture picture;
  for (auto next = std::chrono::steady_clock::now(); !engine.IsQuitRequested() && !failure; next += kFrame) {
    if (next > deadline) throw Error("The orchard did not finish its day within a minute.");
    engine.Frame(TimeSpan::FromSeconds(1.0 / 60));
    picture = desktop::Paint(*ui::CurrentDrawList());
    std::this_thread::sleep_until(next);
  }
  return picture;
}

void Play(const std::optional<fs::path>& lastFrame) {
  const TemporaryFolder data;
  sandbox::SandboxProcess backend(ORVALIS_SANDBOX, {"--data", (data.Path() / "backend").string(), "--game", "orchard",
                                                    "--patch", ORCHARD_PATCH, "--publish", ORCHARD_PUBLISHED});
  const auto connection = sandbox::ConnectionSettings::Read(backend.WaitUntilReady());

  // Whatever fails where no caller can hear it ends the game.
  std::exception_ptr failure;
  Runtime runtime;
  // The library's log, but for what went wrong, would drown the game's few lines.
  const auto device = sandbox::Device::Install(
      data.Path() / "device", [](console::LogType type, std::string_view message, std::string_view /*stack*/) {
        if (type != console::LogType::Info) fmt::print(stderr, "[log] {}\n", message);
      });
  device->Edit([](sandbox::DeviceFacts& facts) { facts.Folders.Packaged = ORCHARD_PACKAGED; });
  runtime.SetErrorSink([&failure](const std::exception_ptr& error) {
    if (!failure) failure = error;
  });
  // A desktop game has no native layer, and so no channel SDK: it installs none.
  BuildSettings settings = GameSettings();
  connection.Fill(settings);
  BuildSettings::Install(std::move(settings));
  connection.Apply();

  assets::AddResourceRoot(ORVALIS_ASSETS);
  assets::AddResourceRoot(ORVALIS_SANDBOX_ASSETS);
  assets::AddResourceRoot(ORCHARD_RESOURCES);
  assets::SetContentFolder(ORCHARD_CONTENT);
  sandbox::WebViews::Install();
  ui::SetTextShaper(desktop::MakeTextShaper());
  RegisterLauncher();

  {
    Engine engine;
    engine.Start("Launcher", [] { Instantiate(assets::RequireResource<SceneObject>("Launcher")); });
    const desktop::Picture picture = RunFrames(engine, failure);
    if (failure) std::rethrow_exception(failure);
    if (lastFrame) picture.SavePng(*lastFrame);
  }
  backend.StopCleanly();
}

}  // namespace
}  // namespace orchard

int main(int argc, char** argv) {
  try {
    orchard::Play(argc > 1 ? std::optional<std::filesystem::path>(argv[1]) : std::nullopt);
    std::puts("The day is over, and the backend has stopped.");
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "orchard: {}\n", Orvalis::Describe(error));
    return 1;
  }
}
