/*
 * Checks how agents pass calls to native objects and hear back from them, with a TestBridge in
 * place of the real native side. Each test sets up its bridge first, then uses either the hub's
 * own special agent or a component on a new child of the hub. Outgoing calls land in the call logs
 * of sandbox objects, which are compared entry by entry. Messages the other way are sent to an
 * object's path, and a frame runs before their effect is checked.
 */
#include <gmock/gmock.h>

#include "orvalis/native_bridge/agents/base_native_agent.h"
#include "orvalis/native_bridge/agents/channels/internal/special_agents.h"
#include "orvalis/native_bridge/hub/agent_hub.h"
#include "tests/support/test_bridge.h"

namespace CoreKit::Agent {
namespace {

using namespace Orvalis;
using namespace Orvalis::test;
using namespace testing;

AgentHub& Hub() { return AgentHub::Instance(); }

// Native messages are addressed by path, as in "AgentHub/BaseNativeAgent_0", so the object has to
// sit under the hub.
Handle<SceneObject> NewChildOfHub() { return SceneObject::Create({}, Hub().Object()); }

TEST(SdkAgent, DropsCallsUntilItIsLinked) {
  TestBridge game({.Channel = {.AnnouncesAgents = false}});
  BaseSpecialAgent& agent = Hub().Special();
  agent.callReview();
  agent.Set("level", 1);
  EXPECT_FALSE(agent.callCanShowExitDialog());
  EXPECT_EQ(agent.GetStatic<int>("level"), 0);
  EXPECT_EQ(agent.GetRawClass(), native::Ref::Null);
  // One error for each of the five calls above, also for those that return nothing; the others
  // fall back to false, 0 and the null reference.
  EXPECT_THAT(game.Console().Errors(),
              AllOf(SizeIs(5), Each("AndroidSpecialAgent's AndroidAgent not linked, but still try to access it. ")));

  game.Channel().AnnounceAgents();
  game.Frame();
  // The log holds the link alone: calls made before it are dropped, not queued and replayed.
  EXPECT_THAT(game.Channel().Agent("XiaoMiSpecial").CallLog(),
              ElementsAre(R"(callLinkAgent("AgentHub/AndroidSpecialAgent_0", "{}"))"));
}

TEST(SdkAgent, ReachesTheMembersOfItsNativeAgentAndItsClass) {
  TestBridge game;
  sandbox::NativeObject& object = game.Channel().Agent("XiaoMiSpecial");
  object.SetField("level", 0).Fail("callReview", "no store");
  // The class gets a "level" of its own beside the object's, so mixing up Get and GetStatic would
  // show as 1 against 2.
  object.Class()->SetField("level", 0).Define("count", [](std::vector<std::string> all) { return int(all.size()); });

  BaseSpecialAgent& agent = Hub().Special();
  agent.Set("level", 1);
  agent.SetStatic("level", 2);
  EXPECT_EQ(agent.Get<int>("level"), 1);
  EXPECT_EQ(agent.GetStatic<int>("level"), 2);
  EXPECT_EQ(agent.CallStatic<int>("count", std::vector<std::string>{"a", "b", "c"}), 3);
  EXPECT_EQ(game.Native().GetField(agent.GetRawObject(), "level").As<int>(), 1);
  EXPECT_EQ(game.Native().GetField(agent.GetRawClass(), "level").As<int>(), 2);
  // A failure inside an existing native method reaches the caller as an exception, whereas the
  // unknown method below is only logged.
  EXPECT_THROW(agent.callReview(), native::Failure);

  agent.InvokeSdkMethod("callLogin", "");
  EXPECT_THAT(game.Console().Errors(), ElementsAre("Method not found : callLogin in AndroidSpecialAgent"));
}

TEST(SpecialAgents, ForwardOnlyWhatTheirChannelHas) {
  // Each list follows the order of the calls made below, because the log is compared in sequence.
  const std::map<std::string, std::vector<std::string>> cases = {
      {"AndroidSpecialAgent",
       {"callPrivacyAgree()", "callCanShowExitDialog()", "callGetChannelId()", "callCheckUpdate()", "callReview()",
        R"(callCustomerService("help"))"}},
      {"Game4399SpecialAgent", {"callCheckUpdate()"}},
      {"GooglePlaySpecialAgent", {"callReview()"}},
      {"iOSSpecialAgent", {}}};
  TestBridge game;
  for (const auto& [name, expected] : cases) {
    const auto agent = NewChildOfHub()->AddComponent("CoreKit.Agent." + name).As<BaseSpecialAgent>();
    // Every class is linked to the same native agent, so a difference between the logs can only
    // come from the agent class.
    agent->LinkAgent(Hub().GetAndroidAgent("com.orvalis.sdk.agent.UCSpecialAgent"));
    // Drops what the linking and the previous round logged, which would otherwise precede the
    // expected calls.
    game.Channel().Agent("UCSpecial").ForgetCalls();

    agent->callPrivacyAgree();
    // An agent that does not forward a question answers it with false, or below with an empty
    // text.
    EXPECT_EQ(agent->callCanShowExitDialog(), name == "AndroidSpecialAgent");
    EXPECT_EQ(agent->callGetChannelId(), name == "AndroidSpecialAgent" ? "11" : "");
    agent->callCheckUpdate();
    agent->callReview();
    agent->callCustomerService("help");
    EXPECT_EQ(game.Channel().Agent("UCSpecial").CallLog(), expected) << name;
  }
}

TEST(BaseNativeAgent, CallsTheActivityAndHearsOfScreenshotsAndOfTheExit) {
  TestBridge game;
  sandbox::NativeObject& activity = game.Native().Activity();
  activity.ForgetCalls();
  // The answer is set on the class, and the call is accordingly absent from the activity's own log
  // below.
  activity.Class()->Answer("getAndroidID", "a1");
  const auto agent = NewChildOfHub()->AddComponent<BaseNativeAgent>();

  agent->toast("hi");
  agent->showExitDialog("now");
  agent->InitScreenShotUtil(true);
  EXPECT_EQ(agent->getAndroidID(), "a1");
  EXPECT_THAT(activity.CallLog(), ElementsAre(R"(toast("hi"))", R"(showExitDialog("now"))"));
  EXPECT_THAT(game.Native().Class("com.orvalissdk.sdkbridge.util.ScreenShotUtil").CallLog(), ElementsAre("Init(true)"));

  SdkCallback& events = Hub().Callback();
  for (const auto& [message, event] : {std::pair{"recvScreenShotNoPermission", &events.onScreenShotNoPermission},
                                       {"recvDetectScreenShot", &events.onDetectScreenShot},
                                       {"recvMediaChange", &events.onMediaChange}}) {
    std::string heard;
    *event += [&](const std::string& text) { heard = text; };
    game.Native().Send("AgentHub/BaseNativeAgent_0", message, "shot.png");
    game.Frame();
    EXPECT_EQ(heard, "shot.png") << message;
    // The handler holds a reference to this round's `heard`, so it must be removed before that
    // string goes out of scope.
    event->Clear();
  }

  game.Native().Send("AgentHub/BaseNativeAgent_0", "recvConfirmExit");
  game.Frame();
  EXPECT_TRUE(game->IsQuitRequested());
}

}  // namespace
}  // namespace CoreKit::Agent
