#include "orvalis/native_bridge/agents/channels/account_agents.h"

#include <gmock/gmock.h>

#include "orvalis/native_bridge/hub/agent_hub.h"
#include "tests/support/test_bridge.h"
#include "tests/support/test_distro.h"

namespace CoreKit::Agent {
namespace {

using namespace Orvalis;
using namespace Orvalis::test;
using namespace testing;
using Source = SdkCallback::Source;

AgentHub& Hub() { return AgentHub::Instance(); }

/// Notes the account events, each with the user id that the hub had at that moment.
class AccountAgents : public Test {
 protected:
  void Listen() {
    SdkCallback& events = Hub().Callback();
    events.onLogin += [this](const std::string& text, const Source& agent) { Note("login " + text, agent); };
    events.onSwitchUser += [this](const std::string& text, const Source& agent) { Note("switch " + text, agent); };
    events.onAddition += [this](const std::string& text, const Source& agent) { Note("addition " + text, agent); };
    events.onLogout += [this](const Source& agent) { Note("logout", agent); };
    events.onLoginFail +=
        [this](const SdkError& error, const Source& agent) { Note(error.errorCode + " " + error.message, agent); };
    events.onRealNameResult += [this](const std::string& text, const std::string& uid, const Source& agent) {
      Note(text + " for " + uid, agent);
    };
    events.onSdkAccountIsNull += [this](const std::string& text) { heard_.push_back("nobody in " + text); };
    events.showUmpPrivacyForm += [this] { heard_.emplace_back("form"); };
  }

  void Note(const std::string& event, const Source& agent) {
    EXPECT_EQ(agent.Get(), &Hub().Account());
    heard_.push_back(event + " [" + Hub().userInfo()->GetUserId() + "]");
  }

  std::vector<std::string> heard_;
};

TEST_F(AccountAgents, ForwardRequestsAndRaiseTheChannelsAnswers) {
  TestBridge game({.Channel = {.Credential = "ticket", .LoginFailure = "cancelled", .RealNameResult = "adult"}});
  Listen();
  sandbox::NativeObject& native = game.Channel().Agent("GoogleAccount");
  native.ForgetCalls();
  BaseAccountAgent& agent = Hub().Account();
  EXPECT_FALSE(agent.sdkLogin());
  agent.SetUid("u9");
  EXPECT_TRUE(agent.sdkLogin());
  Hub().userInfo()->SetUserId("1");

  agent.callLogin("a");
  agent.callSwitchUser("b");
  agent.callVisitorBindAccount("c");
  agent.callShowAccountSetting("d");
  agent.callRealNameAuth();
  agent.callRequestRealName();
  game.Channel().Send("GoogleAccount", "recvAddition", "more");
  agent.callLogout("e");
  game.Channel().Edit([](sandbox::ChannelBehaviour& channel) { channel.Login = sandbox::LoginOutcome::Fails; });
  agent.InvokeSdkMethod("callLogin", "f");
  game.Frame();

  EXPECT_THAT(native.CallLog(),
              ElementsAre(R"(callLogin("a"))", R"(callSwitchUser("b"))", R"(callVisitorBindAccount("c"))",
                          "callShowAccountSetting()", "callRealNameAuth()", "callRequestRealName()",
                          R"(callLogout("e"))", R"(callLogin("f"))"));
  EXPECT_THAT(heard_, ElementsAre("login ticket [1]", "switch ticket [1]", "adult for u9 [1]", "adult for u9 [1]",
                                  "addition more [1]", "logout []", "DefaultError cancelled []"));
}

TEST_F(AccountAgents, TheEmptyOneLogsOutAtOnce) {
  TestBridge game({.Distro = std::string(kDistroConfig)});
  Listen();
  Hub().userInfo()->SetUserId("1");
  Hub().Account().callLogin("");
  Hub().Account().callLogout("");
  EXPECT_THAT(heard_, ElementsAre("logout []"));
}

class ShangYouLogin : public AccountAgents {
 protected:
  ShangYouLogin() { Listen(); }

  void LogIn(const std::string& text) {
    heard_.clear();
    game_.Channel().Send("ShangYouAccount", "recvLogin", text);
    game_.Frame();
  }

  TestBridge game_{{.Distro = DistroWithBuild(R"({"accountAgentConfigs": [
      {"hostAgent": "ShangYouAccountAgent", "androidAgentInfo": {"androidAgent": "ShangYouAccount"}}]})")}};
};

TEST_F(ShangYouLogin, UpdatesTheRecordAfterTheEventAndLogsNoLoginDetail) {
  const std::string oppo = R"({"UserId":7,"ChannelUid":"c1","SdkLoginDetail":"s3cret","ChannelId":"11"})";
  LogIn(oppo);
  EXPECT_THAT(heard_, ElementsAre("login " + oppo + " []", "form"));
  EXPECT_EQ(Hub().userInfo()->UserId, "c1");
  EXPECT_EQ(Hub().userInfo()->ThirdPartyUserId, "7");
  EXPECT_EQ(Hub().userInfo()->Extra, std::nullopt);

  const std::string nobody = R"({"UserId":"","SdkLoginDetail":"s3cret","ChannelId":23})";
  LogIn(nobody);
  EXPECT_THAT(heard_, ElementsAre("login " + nobody + " [c1]", "form", "nobody in " + nobody));
  EXPECT_EQ(Hub().userInfo()->UserId, std::nullopt);
  EXPECT_EQ(Hub().userInfo()->Extra, "s3cret");
  EXPECT_THAT(game_.Console().Infos(), IsSupersetOf<Matcher<std::string>>({"setExtra", StartsWith("UserInfo = {")}));
  EXPECT_FALSE(game_.Console().Contains("s3cret"));
}

TEST_F(ShangYouLogin, LeavesTheRecordAloneWhenTheTextIsNoObject) {
  Hub().userInfo()->SetUserId("1");
  for (const std::string text : {"s3cret", R"(["s3cret"])", ""}) {
    game_.Console().Clear();
    LogIn(text);
    EXPECT_THAT(heard_, ElementsAre("login " + text + " [1]"));
    EXPECT_EQ(Hub().userInfo()->UserId, "1");
    EXPECT_THAT(game_.Console().Errors(), ElementsAre(Not(HasSubstr("s3cret"))));
  }
}

}  // namespace
}  // namespace CoreKit::Agent
