#pragma once

#include <string>
#include <string_view>

#include "sandbox/channel/channel.h"
#include "sandbox/device/system_services.h"
#include "tests/support/test_hub.h"

namespace Orvalis::test {

/// The game "demo" in the distribution "store", with one agent of each kind. Their native agents are "GoogleAccount",
/// which serves the login type Google; "XiaoMiAd", with the rewarded ad "rewardvideo"; and "XiaoMiSpecial".
inline constexpr std::string_view kChannelDistroConfig = R"({
  "id": "demo", "name": "Demo", "version": "1.4.0",
  "distro": {"id": "store", "name": "Store", "grantTypes": [{"type": "Google"}], "buildConfig": {
    "accountAgentConfigs": [{"hostAgent": "AndroidAccountAgent", "universalType": "Google",
                             "androidAgentInfo": {"androidAgent": "GoogleAccount"},
                             "sdkParams": {"clientId": "demo-client", "appKey": "k3y"}}],
    "adAgentConfigs": [{"hostAgent": "AndroidAdAgent", "universalType": "XiaoMi",
                        "androidAgentInfo": {"androidAgent": "XiaoMiAd"},
                        "ads": [{"adType": "RewardVideo", "adName": "rewardvideo", "adId": "ad-1", "sceneId": "s1"}]}],
    "specialAgentConfigs": [{"hostAgent": "AndroidSpecialAgent",
                             "androidAgentInfo": {"androidAgent": "XiaoMiSpecial"}}]}}})";

/// A distribution configuration that has nothing but this "buildConfig".
std::string DistroWithBuild(std::string_view buildConfig);

struct BridgeOptions {
  /// The clear text of the packaged distribution configuration.
  std::string Distro{kChannelDistroConfig};
  sandbox::ChannelBehaviour Channel;
  sandbox::SystemFacts System;
  HubOptions Common;
  /// False leaves `Start` to the test.
  bool Start = true;
};

/// A `TestHub` with a packaged distribution configuration and a sandbox channel, on which the agent hub has started.
class TestBridge : public TestHub {
 public:
  explicit TestBridge(BridgeOptions options = {});

  sandbox::Channel& Channel() { return *channel_; }
  sandbox::SystemServices& System() { return *system_; }

  /// Starts the engine, and runs the frame in which a working channel links and initialises.
  void Start();

  /// Brings both hubs up as at first, from the files as they are now. The channel is a new one.
  void Restart();

 private:
  void BootBridge();

  BridgeOptions options_;
  sandbox::Channel* channel_ = nullptr;
  sandbox::SystemServices* system_ = nullptr;
};

}  // namespace Orvalis::test
