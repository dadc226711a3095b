/*
 * Checks that a running agent hub allocates nothing in frames where nothing happens. The bench
 * sets up a simulated device and native channel, hands over a small configuration and registers
 * the bridge, and then lets engine frames start the hub. One ad is loaded and shown first, so that
 * the measured frames follow real use.
 */
#include <filesystem>

#include "bench/support/figures.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/scope_exit.h"
#include "orvalis/base/text/guid.h"
#include "orvalis/native_bridge/config/sdk_config_manager.h"
#include "orvalis/native_bridge/hub/agent_hub.h"
#include "orvalis/native_bridge/register.h"
#include "orvalis/platform/scene/engine.h"
#include "sandbox/channel/channel.h"
#include "sandbox/device/device.h"

namespace Orvalis::bench {
namespace {

using namespace CoreKit;

constexpr std::string_view kDistro = R"({"distro": {"buildConfig": {
  "accountAgentConfigs": [{"hostAgent": "AndroidAccountAgent", "androidAgentInfo": {"androidAgent": "XiaoMiAccount"}}],
  "adAgentConfigs": [{"hostAgent": "AndroidAdAgent", "androidAgentInfo": {"androidAgent": "XiaoMiAd"},
                      "ads": [{"adName": "reward", "adId": "1"}]}]}}})";

void RunFrames(Engine& engine, int count) {
  while (count-- > 0) engine.Frame(TimeSpan::FromMilliseconds(20));
}

ORVALIS_BENCH(IdleHub) {
  Runtime runtime;
  const auto folder = std::filesystem::temp_directory_path() / ("orvalis-" + Guid::New().ToString());
  // Locals go in reverse order, so the engine is gone before the folder is removed, and the
  // runtime outlives both.
  const ScopeExit cleanUp([&] { std::filesystem::remove_all(folder); });
  sandbox::Device::Install(folder, [](auto...) {});
  sandbox::Channel::Install(*sandbox::NativeSide::Install());
  Config::SdkConfigManager::SetGameConfig(
      std::make_shared<Config::GameConfig>(*Util::JsonUtil::ParseJson<Config::GameConfig>(kDistro)));
  RegisterNativeBridge();

  Engine engine;
  engine.Start();
  RunFrames(engine, 2);
  // A hub that never started would allocate nothing either, and the figure would pass without
  // meaning anything.
  if (!AgentHub::Inited()) throw InvalidOperationError("The hub has not started.");

  // After a shown ad the throttle's windows are turning over and the dispatcher has been used.
  AgentHub::Instance().Ad().callLoadAd("reward");
  AgentHub::Instance().Ad().callShowAd("reward", [] {});
  RunFrames(engine, 2);
  // The 500 frames of 20 ms span 10 seconds of engine time, so work that recurs every few seconds
  // is counted too.
  Report("Allocations in an idle frame with the hub running", Allocations([&] { RunFrames(engine, 500); }) / 500, 0);
}

}  // namespace
}  // namespace Orvalis::bench
