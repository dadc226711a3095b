#include "orvalis/native_bridge/agents/channels/internal/ad_agents.h"

#include <gmock/gmock.h>

#include "orvalis/native_bridge/hub/agent_hub.h"
#include "tests/support/test_bridge.h"
#include "tests/support/test_distro.h"

namespace CoreKit::Agent {
namespace {

using namespace Orvalis;
using namespace Orvalis::test;
using namespace testing;

BaseAdAgent& Ad() { return AgentHub::Instance().Ad(); }

std::string ShangYouDistro() {
  return DistroWithBuild(R"({"adAgentConfigs": [
      {"hostAgent": "ShangYouAdAgent", "androidAgentInfo": {"androidAgent": "ShangYouAd"}, "ads": [
        {"adType": "Banner", "adName": "rewardvideo_VIVO", "adId": "ad-0"},
        {"adType": "RewardVideo", "adName": "rewardvideo_OPPO", "adId": "ad-1", "sceneId": "s1"}]},
      {"hostAgent": "Game4399AdAgent", "universalType": "Game4399", "androidAgentInfo": {"androidAgent": "Game4399Ad"},
       "ads": [{"adType": "Splash", "adName": "rewardvideo", "adId": "ad-2"}]}]})");
}

class AdAgents : public Test {
 protected:
  BaseAdAgent::Action Note(std::string event) {
    return [this, event] { heard_.push_back(event); };
  }

  void Show() { Ad().callShowAd("Reward Video", Note("complete"), Note("fail"), Note("close")); }

  std::vector<std::string> heard_;
};

TEST_F(AdAgents, PlayARewardedAdAndRunEachCallbackOnceInTheNextFrame) {
  struct Case {
    std::string Distro, Agent, AdName;
  };
  for (const Case& c : {Case{std::string(kChannelDistroConfig), "XiaoMiAd", "rewardvideo"},
                        Case{ShangYouDistro(), "ShangYouAd", "rewardvideo_OPPO"}}) {
    SCOPED_TRACE(c.Agent);
    heard_.clear();
    TestBridge game({.Distro = c.Distro, .Channel = {.AnswersAtOnce = true}});
    sandbox::NativeObject& native = game.Channel().Agent(c.Agent);
    const std::string ads = R"([{"adType":"RewardVideo","adName":")" + c.AdName + R"(","adId":"ad-1","sceneId":"s1"}])";
    EXPECT_EQ(native.CallLog().back(), "callSyncAdConfigs(\"" + ads + "\")");
    native.ForgetCalls();

    Ad().callEntryAdScenario("Reward Video");
    EXPECT_FALSE(Ad().callIsAdReady("Reward Video"));
    Ad().callLoadAd("Reward Video");
    Show();
    Ad().callLoadAllAd();
    EXPECT_THAT(native.CallLog(),
                ElementsAre(R"(callEntryAdScenario("ad-1", "RewardVideo"))", R"(callIsAdReady("ad-1", "RewardVideo"))",
                            R"(callLoadAd("ad-1", "RewardVideo"))", R"(callShowAd("ad-1", "RewardVideo"))",
                            "callLoadAllAd(\"" + ads + "\")"));
    EXPECT_THAT(heard_, IsEmpty());
    game.Frame();
    EXPECT_THAT(heard_, ElementsAre("complete", "close"));

    for (const char* late : {"recvAdComplete", "recvAdFail", "recvAdClose"}) game.Channel().Send(c.Agent, late, "ad-1");
    game.Frame();
    EXPECT_THAT(heard_, SizeIs(2));
    EXPECT_THAT(game.Console().Errors(), IsEmpty());
  }
}

TEST_F(AdAgents, ReportAFailureUnlessAShowCallbackHasRun) {
  TestBridge game({.Channel = {.Ad = sandbox::AdOutcome::StaysOpen}});
  for (const bool listensToShow : {false, true}) {
    if (listensToShow) Ad().OnAdShow["Reward Video"] = Note("show");
    Ad().callLoadAllAd();
    Show();
    game.Channel().Send("XiaoMiAd", "recvAdFail", "any id");
    game.Frame();
  }
  EXPECT_THAT(heard_, ElementsAre("fail", "show"));
}

TEST_F(AdAgents, ThrottleLoadsOnAndroid) {
  TestBridge game;
  sandbox::NativeObject& native = game.Channel().Agent("XiaoMiAd");
  const auto loadsAfter = [&](TimeSpan wait) {
    game.Advance(wait);
    native.ForgetCalls();
    Ad().callLoadAd("rewardvideo");
    return !native.Calls().empty();
  };
  EXPECT_TRUE(loadsAfter(0s));
  EXPECT_TRUE(loadsAfter(1020ms)) << "The hub's fixed step has begun a new window.";
  EXPECT_FALSE(loadsAfter(500ms));
  EXPECT_FALSE(loadsAfter(80ms));
  EXPECT_TRUE(loadsAfter(20ms)) << "The end of a lock begins a new count.";
}

TEST_F(AdAgents, ShowOrLoadGoesThroughTheHubsFirstAgent) {
  TestBridge game({.Distro = ShangYouDistro()});
  const auto second = AgentHub::Instance().GetAdAgent(Config::UniversalSdkType::Game4399);
  game.Channel().Agent("Game4399Ad").ForgetCalls();

  EXPECT_FALSE(second->callShowAdOrLoad("rewardvideo", Note("too early"), Note("not ready")));
  EXPECT_TRUE(second->callShowAdOrLoad("rewardvideo", Note("complete"), Note("not ready"), Note("fail")));
  game.Frame();
  EXPECT_THAT(heard_, ElementsAre("not ready", "complete"));
  EXPECT_EQ(Ad().curAdName, "rewardvideo_OPPO");

  second->callLoadAd("rewardvideo");
  second->callSetAdPersonalized("0");
  EXPECT_THAT(game.Channel().Agent("Game4399Ad").CallLog(), ElementsAre(R"(callLoadAd("ad-2", "Splash"))"));
}

TEST_F(AdAgents, SendAnUnknownAdWithAnEmptyIdAndPersonalisationAsABool) {
  TestBridge game;
  sandbox::NativeObject& native = game.Channel().Agent("XiaoMiAd");
  native.ForgetCalls();
  Ad().callShowAd("other");
  Ad().callSetAdPersonalized("0");
  Ad().callSetAdPersonalized("1");
  EXPECT_THAT(native.CallLog(), ElementsAre(R"(callShowAd("", "RewardVideo"))", "callSetAdPersonalized(true)",
                                            "callSetAdPersonalized(false)"));
  EXPECT_THAT(game.Console().Errors(), ElementsAre("Can't  find ad by Name : other"));
  EXPECT_EQ(Ad().GetAdById("ad-1")->adName, "rewardvideo");
  EXPECT_FALSE(Ad().GetAdById("AD-1"));
}

TEST_F(AdAgents, ShangYouAsksForItsStoreUntilItKnowsItAndSendsPersonalisationAsANumber) {
  TestBridge game({.Distro = ShangYouDistro(), .Channel = {.ChannelId = "99"}});
  const auto agent = AgentHub::Instance().GetAgent<ShangYouAdAgent>();
  sandbox::NativeObject& native = game.Channel().Agent("ShangYouAd");
  EXPECT_EQ(native.CallLog().back(), R"(callSyncAdConfigs("[]"))");
  for (const char* id : {"17", "12"}) {
    game.Channel().Edit([&](sandbox::ChannelBehaviour& channel) { channel.ChannelId = id; });
    EXPECT_EQ(agent->ChannelName(), "_360");
  }

  agent->callSetAdPersonalized("1");
  EXPECT_EQ(native.CallLog().back(), "callSetAdPersonalized(1)");
  EXPECT_THROW(agent->callSetAdPersonalized("yes"), FormatError);
}

TEST_F(AdAgents, TheEmptyOneIsNeverReady) {
  TestBridge game({.Distro = std::string(kDistroConfig)});
  EXPECT_FALSE(Ad().callShowAdOrLoad("reward", Note("complete"), Note("not ready")));
  EXPECT_THAT(heard_, ElementsAre("not ready"));
  EXPECT_THAT(game.Console().Errors(), IsEmpty());
}

}  // namespace
}  // namespace CoreKit::Agent
