/*
 * Checks when the host component starts the hub and the agent, and how often it ticks the agent
 * afterwards. The hub is created unstarted, so Init on the host has to bring it up with the
 * packaged rules. Starts are counted through an event and ticks through the agent's status lines
 * on the console, while the tests step frames of known length.
 */
#include "orvalis/realname/host/host_real_name.h"

#include <gmock/gmock.h>

#include "orvalis/base/io/file.h"
#include "orvalis/common/agents/common_agent.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/scene/game_time.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/realname/records/real_name_wrapper.h"
#include "tests/realname/real_name_fixture.h"
#include "tools/pack/config_packer.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using RealName::EasyRealNameAgent;
using RealName::HostRealName;
using RealName::Config::RealNameConfig;

/// A hub that the host starts itself, with packaged rules for its channel.
struct Host : Test {
  Host() {
    io::ReplaceFile(hub.DataFolder() / "rules.json",
                    R"({"Channel2HostRealNameConfigIndex": {"official": 0},
                        "HostRealNameConfigs": [{"ConfigName": "mainland", "RealNameConfig": {"AgeOfCADPA": 12}}]})");
    tools::PackConfig(hub.DataFolder() / "rules.json", device::PackagedFolder() / "rnjax.bytes", {kRuleKey, ""});
    Common::CommonWrapper::SetWrapper(std::make_shared<TestDeviceRecord>(), true);
    RealName::RealNameWrapper::SetWrapper(std::make_shared<RealName::RealNameWrapper>(), true);
    HostRealName::BeforeRealNameAgentInit() += [this] { ++starts; };
    // Makes the agent write its status line with each tick, without which Ticks would find nothing
    // to count.
    EasyRealNameAgent::SetNeedUpdateLog(true);
  }

  /// Counts the agent's ticks by their status lines.
  std::size_t Ticks() {
    std::size_t count = 0;
    // The comparison gives a bool, which adds 1 for a matching line and 0 for another.
    for (const std::string& line : hub.Console().Lines()) count += line.starts_with("Update 当前账户：");
    return count;
  }

  TestHub hub{RealNameOptions({.Start = false})};
  int starts = 0;
};

TEST_F(Host, InitStartsTheHubAndInstallsTheChannelsRulesOnce) {
  int inits = 0;
  HostRealName::AfterCommonAgentInit() += [&] { ++inits; };
  const Handle<HostRealName> host = HostRealName::Inst();
  // The second call must change nothing, so the event is raised once for both.
  host->Init();
  host->Init();
  EXPECT_EQ(inits, 1);
  EXPECT_TRUE(HostCommon::CommonAgent::IsInit());
  EXPECT_EQ(RealNameConfig::Config()->AgeOfCADPA, 12);
}

TEST_F(Host, TicksEveryIntervalOfRealTimeWhateverTheTimeScale) {
  HostRealName::Inst()->Init();
  hub.Frame();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(Ticks(), 1U);
  // Game time stands still from here on, so a tick that still comes must be measured in real time.
  GameTime::Current().SetScale(0);
  // Five seconds bring no tick and the next tenth does, so the interval has to be exceeded.
  hub.Advance(5s, 100ms);
  EXPECT_EQ(Ticks(), 1U);
  hub.Advance(100ms, 100ms);
  EXPECT_EQ(Ticks(), 2U);

  // Slightly under 3 seconds, so that the 30 steps of a tenth clearly pass it.
  HostRealName::Inst()->RefleshRealNameLogicInterval = 2.9F;
  hub.Advance(3s, 100ms);
  EXPECT_EQ(Ticks(), 3U);
}

TEST_F(Host, FocusStartsAnIdleAgentAtMostTwiceASecond) {
  HostRealName::Inst()->Init();
  hub.Frame();
  ASSERT_FALSE(EasyRealNameAgent::IsInit());
  hub->SetFocused(false);
  hub->SetFocused(true);
  // The focus at 0.3 seconds comes too soon after the last attempt and starts nothing. The one at
  // 0.6 seconds is past the half second and does.
  hub.Advance(300ms, 100ms);
  hub->SetFocused(false);
  hub->SetFocused(true);
  EXPECT_EQ(starts, 1);
  hub.Advance(300ms, 100ms);
  hub->SetFocused(false);
  hub->SetFocused(true);
  EXPECT_EQ(starts, 2);
}

}  // namespace
}  // namespace Orvalis::test
