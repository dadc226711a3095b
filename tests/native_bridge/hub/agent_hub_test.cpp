#include "orvalis/native_bridge/hub/agent_hub.h"

#include <gmock/gmock.h>

#include <future>

#include "orvalis/base/io/file.h"
#include "orvalis/native_bridge/agents/channels/account_agents.h"
#include "orvalis/native_bridge/agents/channels/internal/ad_agents.h"
#include "orvalis/native_bridge/agents/main_thread_dispatcher.h"
#include "orvalis/native_bridge/config/sdk_config_manager.h"
#include "tests/support/test_bridge.h"
#include "tests/support/test_distro.h"

namespace CoreKit {
namespace {

using namespace Orvalis;
using namespace Orvalis::test;
using namespace testing;
using Config::UniversalSdkType;

AgentHub& Hub() { return AgentHub::Instance(); }

std::vector<std::string> AgentNames() {
  std::vector<std::string> names;
  for (const auto& agent : Hub().GetAgents<Agent::SdkAgent>()) names.push_back(agent->Object().Name());
  return names;
}

std::string LastText(const sandbox::NativeObject& object) { return object.Calls().back().Args.at(0).As<std::string>(); }

TEST(AgentHub, BootsFromTheEncipheredFileAndIsInitedOnceTheChannelAnswers) {
  TestBridge game({.Start = false});
  game->Start();
  EXPECT_THAT(AgentNames(), ElementsAre("AndroidAccountAgent_0", "AndroidAdAgent_0", "AndroidSpecialAgent_0"));
  EXPECT_THAT(game.Native().Activity().CallLog(), IsEmpty());
  EXPECT_FALSE(AgentHub::Inited());

  game->Frame(TestEngine::kFrame);  // The engine's own frame delivers only what was sent before it.
  EXPECT_THAT(game.Native().Activity().CallLog(),
              ElementsAre(R"(getUnlinkAgent("com.orvalis.sdk.agent.GoogleAccountAgent"))",
                          R"(getUnlinkAgent("com.orvalis.sdk.agent.XiaoMiAdAgent"))",
                          R"(getUnlinkAgent("com.orvalis.sdk.agent.XiaoMiSpecialAgent"))", "callInitSdk()"));
  EXPECT_THAT(
      game.Channel().Agent("GoogleAccount").CallLog(),
      ElementsAre(R"(callLinkAgent("AgentHub/AndroidAccountAgent_0", "{"clientId":"demo-client","appKey":"k3y"}"))"));
  EXPECT_FALSE(AgentHub::Inited());

  auto waiter = std::async(std::launch::async, [] { WaitUntil(&AgentHub::Inited); });
  game.Frame();
  waiter.get();
  EXPECT_TRUE(Hub().Special().SdkInited());
  EXPECT_THAT(game.Console().Errors(), IsEmpty());
  EXPECT_FALSE(game.Console().Contains("k3y"));

  const Handle<AgentHub> hub = Hub();
  game->LoadScene("next");
  EXPECT_TRUE(hub);
}

TEST(AgentHub, SendsTheUserRecordFilledAfterLoginAndNulledAfterLogout) {
  TestBridge game;
  const sandbox::NativeObject& activity = game.Native().Activity();
  Hub().Callback().onLogin += [](const std::string&, const SdkCallback::Source&) {
    Hub().userInfo()->SetUserId("1001");
    Hub().userInfo()->SetUserName("");
    Hub().Account().callLoginConfirmSuccess("ok");
  };
  Hub().Account().callLogin("");
  game.Frame();
  EXPECT_THAT(LastText(game.Channel().Agent("GoogleAccount")), HasSubstr(R"("UserId": "1001")"));

  Hub().callEnterServer("s0", "一区");
  Hub().callEnterServer("s1", "");
  Hub().callCreateRole("r1", "Ann");
  EXPECT_THAT(LastText(activity), HasSubstr("\"RoleId\": \"r1\",\n  \"RoleName\": \"Ann\",\n  \"RoleLevel\": null"));
  Hub().callEnterGame("11", "Bea", "r2");
  Hub().callRoleLevelUp("12");
  EXPECT_EQ(activity.Calls().back().Method, "callRoleLevelUp");
  EXPECT_EQ(LastText(activity), R"({
  "UserId": "1001",
  "ThirdPartyUserId": null,
  "UserName": "",
  "ServerId": "s1",
  "ServerName": "一区",
  "RoleId": "r2",
  "RoleName": "Bea",
  "RoleLevel": "12",
  "Extra": null
})");

  const auto before = Hub().userInfo();
  Hub().Account().callLogout("");
  EXPECT_EQ(Hub().userInfo(), before) << "Only the channel's answer logs out.";
  game.Frame();
  Hub().callEnterServer("", "");
  EXPECT_EQ(LastText(activity), R"({
  "UserId": null,
  "ThirdPartyUserId": null,
  "UserName": null,
  "ServerId": null,
  "ServerName": null,
  "RoleId": null,
  "RoleName": null,
  "RoleLevel": null,
  "Extra": null
})");
  EXPECT_EQ(before->GetUserId(), "1001");
}

TEST(AgentHub, FillsUnconfiguredKindsWithEmptyAgentsThatNeedNoChannel) {
  TestBridge game({.Distro = std::string(kDistroConfig), .Channel = {.AnnouncesAgents = false}});
  EXPECT_THAT(AgentNames(), ElementsAre("EmptyAccountAgent_0", "EmptyAdAgent_0", "EmptySpecialAgent_0"));
  EXPECT_TRUE(AgentHub::Inited());

  game.Channel().AnnounceAgents();
  game.Frame();
  EXPECT_THAT(game.Native().Activity().CallLog(), ElementsAre("callInitSdk()"));
}

TEST(AgentHub, WaitsForEveryAccountAgentAndFindsThemByType) {
  TestBridge game({.Distro = DistroWithBuild(R"({"accountAgentConfigs": [
      {"hostAgent": 0, "universalType": 8, "androidAgentInfo": {"androidAgent": "GoogleAccount"}, "sdkParams": null},
      {"hostAgent": "SteamAccountAgent"}, null,
      {"hostAgent": 0, "universalType": 17, "androidAgentInfo": {"androidAgent": "TapTapAccount"}}],
      "adAgentConfigs": [{"hostAgent": "ToBidIOSAdAgent"}], "specialAgentConfigs": [{"hostAgent": 0}]})"),
                   .Channel = {.Initialises = false}});
  EXPECT_THAT(AgentNames(), ElementsAre("AndroidAccountAgent_0", "AndroidAccountAgent_1", "AndroidSpecialAgent_0"));
  EXPECT_THAT(game.Console().Errors(), IsSupersetOf({"Class Not Fount: CoreKit.Agent.SteamAccountAgent",
                                                     "Try Create BaseAccountAgent with null config"}));
  EXPECT_THROW(Hub().Ad(), InvalidOperationError);
  EXPECT_FALSE(Hub().Special().Linked());
  EXPECT_EQ(Hub().GetAccountAgent(UniversalSdkType::TapTap)->Object().Name(), "AndroidAccountAgent_1");
  EXPECT_FALSE(Hub().GetAccountAgent(UniversalSdkType::Steam));
  EXPECT_THAT(game.Channel().Agent("GoogleAccount").CallLog(),
              ElementsAre(R"(callLinkAgent("AgentHub/AndroidAccountAgent_0", ""))"));

  for (const char* agent : {"TapTapAccount", "GoogleAccount"}) {
    EXPECT_FALSE(AgentHub::Inited());
    game.Channel().Send(agent, "recvSdkInitSuccess");
    game.Frame();
  }
  EXPECT_TRUE(AgentHub::Inited());
}

TEST(AgentHub, GivesANewAgentTheLowestFreeNumberAndRefusesOneOfAnotherKind) {
  TestBridge game;
  const auto config = Hub().Account().agentConfig();
  const auto create = [&] { return Hub().CreateHostAgent<Agent::BaseAccountAgent>(config)->Object().Name(); };
  EXPECT_EQ(create(), "AndroidAccountAgent_1");
  EXPECT_EQ(create(), "AndroidAccountAgent_2");
  Hub().Account().Object().Destroy();
  EXPECT_EQ(create(), "AndroidAccountAgent_0");
  EXPECT_FALSE(Hub().CreateHostAgent<Agent::BaseAdAgent>(config));
}

TEST(AgentHub, InitialisesTheSdkThoughAnAgentFailsToLink) {
  for (const sandbox::ChannelBehaviour& channel :
       {sandbox::ChannelBehaviour{.ChannelId = ""}, sandbox::ChannelBehaviour{.MissingAgents = {"ShangYouAd"}}}) {
    TestBridge game({.Distro = DistroWithBuild(R"({
        "accountAgentConfigs": [{"hostAgent": 4, "androidAgentInfo": {"androidAgent": "ShangYouAccount"}}],
        "adAgentConfigs": [{"hostAgent": 8, "androidAgentInfo": {"androidAgent": "ShangYouAd"}}],
        "specialAgentConfigs": [{"hostAgent": 0, "androidAgentInfo": {"androidAgent": "ShangYouSpecial"}}]})"),
                     .Channel = channel});
    EXPECT_THAT(game.Console().Errors(), Contains(StartsWith("Linking com.orvalis.sdk.agent.ShangYouAdAgent failed")));
    EXPECT_EQ(game.Console().Contains("ShangYouAdAgent_0 Link Failed : AndroidAgent is Null!"), !Hub().Ad().Linked());
    EXPECT_TRUE(Hub().Special().Linked());
    EXPECT_TRUE(AgentHub::Inited());
    EXPECT_THROW(Hub().Ad().callLoadAd("reward"), FormatError);
  }
}

TEST(AgentHub, HasNoAgentsWithoutAReadableFileAndLinksThoseThatComeAfterTheAnnouncement) {
  for (const bool missing : {true, false}) {
    TestBridge game({.Start = false});
    io::ReplaceFile(Config::SdkConfigManager::GameConfigPath(), "damaged");
    if (missing) std::filesystem::remove(Config::SdkConfigManager::GameConfigPath());
    game.Start();
    EXPECT_THAT(game.Console().Errors(), Contains(HasSubstr(missing ? "没有配置游戏配置" : "creates no agents")));
    EXPECT_THAT(AgentNames(), IsEmpty());
    EXPECT_THAT(game.Native().Activity().CallLog(), IsEmpty());
    EXPECT_TRUE(AgentHub::Inited());

    PackageDistroConfig(kChannelDistroConfig);
    Hub().CreateAgents();
    Hub().CreateAgents();
    EXPECT_THAT(AgentNames(), SizeIs(3));
    EXPECT_TRUE(Hub().Account().Linked());
    EXPECT_FALSE(AgentHub::Inited());
  }
}

TEST(AgentHub, LinksAgainOnEachAnnouncementAndReleasesEveryReferenceWhenDestroyed) {
  TestBridge game({.Channel = {.AnswersAtOnce = true}});
  game.Channel().AnnounceAgents();
  game.Frame();
  EXPECT_THAT(game.Native().Activity().CallLog(), Contains("callInitSdk()").Times(2));
  EXPECT_THAT(game.Channel().Agent("GoogleAccount").CallLog(), SizeIs(2));
  EXPECT_EQ(game.Native().Count().LiveReferences, 4);

  const Handle<AgentHub> first = Hub();
  first->Object().Destroy();
  EXPECT_EQ(game.Native().Count().LiveReferences, 0);
  EXPECT_NE(Hub().Id(), first.Id());
}

TEST(AgentHub, IsFoundByAnAgentThatAsksWhileItIsBeingCreated) {
  struct Curious : Agent::AndroidAccountAgent {
    void Init() override { Seen = dynamic_cast<AgentHub*>(&Hub()); }
    Handle<AgentHub> Seen;
  };
  TestBridge game({.Start = false});
  ComponentRegistry::Current().Register<Curious>("CoreKit.Agent.AndroidAccountAgent");
  game.Start();
  EXPECT_THAT(game->FindComponents<AgentHub>(), ElementsAre(Hub().GetAgent<Curious>()->Seen));
}

TEST(AgentHub, RaisesTheEventOfEachMessageAndSurvivesAHandlerThatThrows) {
  TestBridge game;
  SdkCallback& events = Hub().Callback();
  std::vector<std::string> heard;
  for (const auto& [message, event] : {std::pair{"recvAudioFocusResult", &events.onAudioFocus},
                                       {"recvDisAgreePrivacy", &events.onDisAgreePrivacy},
                                       {"recvCancelUpdate", &events.onCancelUpdate},
                                       {"recvConfigurationChanged", &events.onConfigurationChanged}}) {
    *event += [&heard, message](const std::string& text) {
      heard.push_back(text);
      throw Error(message == text ? "right event" : "wrong event");
    };
    game.Channel().SendToHub(message, message);
  }
  game.Frame();
  EXPECT_THAT(heard, SizeIs(4));
  EXPECT_THAT(game.Console().Errors(), AllOf(SizeIs(4), Each(HasSubstr("right event"))));
}

TEST(AgentHub, ReachesTheHostActivity) {
  TestBridge game({.Channel = {.ProtocolsJson = "{}", .PrivacyInfo = {{"terms", "[]"}}, .GrantsAudioFocus = false}});
  AgentHub& hub = Hub();
  hub.callSetGameVersion("2.0");
  EXPECT_THAT((std::vector{hub.callGetChannelId(), hub.callGetChannelTag(), hub.callGetProduct(),
                           hub.callGetProtocolsJson(), hub.callGetPrivacyJsonInfo("terms"), hub.callGetGameVersion()}),
              ElementsAre("11", "sandbox", "demo", "{}", "[]", "2.0"));
  EXPECT_TRUE(hub.callCanShowExitDialog());
  EXPECT_FALSE(hub.callRequestAudioFocus());

  game.Native().Activity().ForgetCalls();
  hub.toast("hi");
  hub.callShowPrivacy();
  hub.callInitAudioFocusAgent();
  hub.callAbandonAudioFocus();
  EXPECT_THAT(game.Native().Activity().CallLog(), ElementsAre(R"(toast("hi"))", "callShowPrivacy()",
                                                              "callInitAudioFocusAgent()", "callAbandonAudioFocus()"));
}

TEST(AgentHub, AttachesAnotherThreadForTheLengthOfACallEvenIfItFails) {
  TestBridge game;
  game.Native().Activity().Fail("toast", "no window");
  AgentHub::CallJNIWithSafeThread({});
  EXPECT_EQ(game.Native().Count().Attaches, 0);

  std::async(std::launch::async, [] {
    AgentHub::CallJNIWithSafeThread([] {
      AgentHub::CallJNIWithSafeThread([] { Hub().Special().callReview(); });
      EXPECT_EQ(Hub().callGetProduct(), "demo");
    });
    EXPECT_THROW(AgentHub::CallJNIWithSafeThread([] { Hub().toast("hi"); }), native::Failure);
  }).get();
  EXPECT_EQ(game.Native().Count().Attaches, 2);
  EXPECT_EQ(game.Native().Count().Detaches, 2);
  EXPECT_THAT(game.Native().Misuses(), IsEmpty());
}

TEST(MainThreadDispatcher, RunsEachBatchOnceInOrderPastAFailure) {
  TestBridge game;
  const auto queue = OrvalisMainThreadDispatcher::ExecuteUpdate;
  std::string ran;
  std::async(std::launch::async, [&] {
    queue([&] {
      ran += "a";
      queue([&] { ran += "c"; });
    });
    queue([] { throw Error("broken action"); });
    queue({});
    queue([&] { ran += "b"; });
  }).get();

  for (const char* expected : {"", "ab", "abc", "abc"}) {
    EXPECT_EQ(ran, expected);
    game.Frame();
  }
  EXPECT_THAT(game.Console().Errors(), ElementsAre(HasSubstr("broken action")));
}

TEST(MainThreadDispatcher, LosesNothingThatIsQueuedDuringFrames) {
  TestBridge game;
  int ran = 0;
  const auto produce = [&] {
    for (int i = 0; i < 2000; ++i) OrvalisMainThreadDispatcher::ExecuteUpdate([&] { ++ran; });
  };
  const std::jthread first(produce), second(produce);
  game.RunUntil([&] { return ran == 4000; });
}

TEST(SdkCallback, AsksTheGameAboutTheConsentFormAndPrintsNoToken) {
  SdkCallback callback;
  EXPECT_FALSE(callback.IsUmpFormRequired());
  callback.isUmpFormRequired = [] { return true; };
  EXPECT_TRUE(callback.IsUmpFormRequired());

  EXPECT_EQ((ParamLogin{.name = "Ann", .token = "secret", .uid = "42"}.ToString()), "ParamLogin name:Ann uid:42");
}

}  // namespace
}  // namespace CoreKit
