/*
 * Counts the allocations per frame of the whole SDK at rest with a guest signed in. It first puts
 * a sandboxed device, backend, native side and web views in place, then installs the build
 * settings and registers the library's parts. The engine, the agent hub, the SDK and the login
 * follow in turn, with frames run until each is ready. Only after four more seconds are 100 frames
 * counted.
 */
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <thread>

#include "bench/support/figures.h"
#include "desktop/paint/text_shaper.h"
#include "orvalis/accounts/register.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/scope_exit.h"
#include "orvalis/base/text/guid.h"
#include "orvalis/launcher/sdk/orvalis_sdk.h"
#include "orvalis/native_bridge/hub/agent_hub.h"
#include "orvalis/native_bridge/register.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/register.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/ui/host/draw_list.h"
#include "orvalis/service_core/register.h"
#include "sandbox/backend/backend.h"
#include "sandbox/channel/channel.h"
#include "sandbox/device/device.h"
#include "sandbox/device/system_services.h"
#include "sandbox/native/native_side.h"
#include "sandbox/web_view/web_views.h"

namespace Orvalis::bench {
namespace {

using namespace std::chrono_literals;

// This key and the next value encrypt the distro configuration and also go, scrambled, into the
// build settings. Both uses must agree, or the SDK could not read the configuration.
constexpr const char* kDistroKey = "d1stro";
constexpr const char* kBridgeIv = "b3nch-iv";
constexpr const char* kPassPhrase = "bench";

/// A store whose players play as guests.
constexpr const char* kDistro = R"({"id": "demo", "name": "Demo", "version": "1.0.0",
  "distro": {"id": "store", "name": "Store", "grantTypes": [{"type": "Guest"}], "buildConfig": {}}})";

// Asks for the draw list after each frame, so the figure covers what a host that paints would need
// and not the engine's frame alone.
void RunFrames(Engine& engine, int count) {
  while (count-- > 0) {
    engine.Frame(TimeSpan::FromMilliseconds(20));
    DoNotOptimize(ui::CurrentDrawList());
  }
}

/// Frames in real time, as the loopback backend answers in real time.
void RunUntil(Engine& engine, const std::function<bool()>& condition, const char* what) {
  // The condition is tested first, so one that already holds runs no frame. Each turn moves the
  // engine on by 20 ms but sleeps for only 2, so engine time may run well ahead of real time,
  // while the deadline counts real time.
  for (const auto deadline = std::chrono::steady_clock::now() + 20s; !condition(); RunFrames(engine, 1)) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error(what);
    std::this_thread::sleep_for(2ms);
  }
}

BuildSettings Settings(const sandbox::Authority& root) {
  BuildSettings settings;
  settings.DistroConfigKey = {crypto::XorScramble(kDistroKey, kPassPhrase), kPassPhrase};
  settings.BridgeIv = {crypto::XorScramble(kBridgeIv, kPassPhrase), kPassPhrase};
  settings.ServiceApiUrl = sandbox::Backend::kUrl;
  settings.Pins.Domains = {sandbox::Backend::kHost};
  // The pin must come from the same authority that the backend is built with.
  settings.Pins.TrustedRootCertHashes = {root.Thumbprint()};
  return settings;
}

ORVALIS_BENCH(IdleSdk) {
  Runtime runtime;
  const auto folder = std::filesystem::temp_directory_path() / ("orvalis-" + Guid::New().ToString());
  // Declared before the backend and the engine, so it runs after both are destroyed and the folder
  // lasts as long as they do.
  const ScopeExit cleanUp([&] { std::filesystem::remove_all(folder); });
  sandbox::Device::Install(folder);
  const sandbox::Authority root;
  sandbox::Backend backend(runtime.GetClock(), root);
  backend.Connect();
  // Goes into the packaged folder of the device installed above, and has to be there before the
  // SDK starts.
  io::ReplaceFile(device::PackagedFolder() / "distroConfig.bytes",
                  crypto::EncryptDesText(kDistro, kDistroKey, kBridgeIv));
  const auto native = sandbox::NativeSide::Install();
  sandbox::Channel::Install(*native);
  sandbox::SystemServices::Install(*native);
  BuildSettings::Install(Settings(root));
  assets::AddResourceRoot(ORVALIS_ASSETS_FOLDER);
  assets::AddResourceRoot(ORVALIS_SANDBOX_ASSETS_FOLDER);
  sandbox::WebViews::Install();

  Engine engine;
  RegisterPlatform();
  ui::SetTextShaper(desktop::MakeTextShaper());
  RegisterNativeBridge();
  RegisterServiceCore();
  RegisterAccounts();
  engine.Start();
  RunUntil(engine, CoreKit::AgentHub::Inited, "The agent hub does not start.");

  OrvalisSDK& sdk = OrvalisSDK::Instance();
  const Task<> started = sdk.Init();
  RunUntil(engine, [&] { return started.IsDone(); }, "The SDK does not start.");
  // The task is done by now. Waiting any earlier would block the thread that runs the frames.
  started.Wait();
  sdk.Login();
  RunUntil(engine, [&] { return sdk.LegalLogin(); }, "The guest is not signed in.");
  // Until the welcome has gone and every timer of the start is spent.
  const auto settled = std::chrono::steady_clock::now() + 4s;
  RunUntil(engine, [&] { return std::chrono::steady_clock::now() > settled; }, "");

  Report("Allocations in an idle frame with the whole SDK started and a player signed in",
         Allocations([&] { RunFrames(engine, 100); }) / 100, 0);
}

}  // namespace
}  // namespace Orvalis::bench
