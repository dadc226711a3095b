#include <gmock/gmock.h>

#include "orvalis/common/time/time_util.h"
#include "orvalis/net/base/base_api.h"
#include "orvalis/realname/records/play_time_purchase_data.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "tests/realname/agent/agent_fixture.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using Base::BaseApi;
using RealName::EasyRealNameAgent;
using RealName::RealNameWrapper;
using RealName::PlayerData::PlayerBirthNameData;
using RealName::PlayerData::PlayTimePurchaseData;
using sandbox::Fault;
using sandbox::RpcServer;

struct StartUp : Test {
  AgentWorld world;
  int starts = 0;

  StartUp() {
    EasyRealNameAgent::InitResultEvent() += [this] { ++starts; };
  }
};

TEST_F(StartUp, TheRulesOwnAddressSkipsTheLoginServerAndTheFirstStartPromptsOnce) {
  world.Start();
  EXPECT_TRUE(EasyRealNameAgent::IsInit());
  EXPECT_EQ(starts, 1);
  EXPECT_THAT(world.servers.Login.Calls(), IsEmpty());
  EXPECT_THAT(world.servers.Sdk.Calls(), Contains(Field(&sandbox::RpcCall::OpCode, 163)));
  EXPECT_THAT(world.ui.Windows, ElementsAre("logic"));

  world.Start();
  EXPECT_EQ(starts, 1);
  EXPECT_THAT(world.ui.Windows, SizeIs(1));
}

TEST_F(StartUp, AMalformedAddressTakesTheLoginServer) {
  for (const char* address : {"sdk.orvalis.test", "a:b:1", "sdk.orvalis.test:70000", ""}) {
    SCOPED_TRACE(address);
    world.Restart();
    world.realName.Rules().DefaultRealNameSvr = address;
    world.Start();
    EXPECT_EQ(BaseApi::Instance().SdkSvr()->Port(), sandbox::BaseServers::kSdk.Port);
    EXPECT_FALSE(world.servers.Login.Calls().empty());
  }
}

// A game that turns the fixed login servers on but lists none finds its login server by looking it up.
TEST(StartUpWithFixedLogins, AnEmptyListIsLookedUp) {
  AgentWorld world(
      {.Config = R"({"GameName": "demo", "ChannelName": "official", "UseHttps": true, "IsUseDefaultServerIP": true})"});
  world.realName.Rules().DefaultRealNameSvr.reset();
  world.Start();
  EXPECT_TRUE(EasyRealNameAgent::IsInit());
  EXPECT_EQ(BaseApi::Instance().LoginIP(), sandbox::BaseServers::kLogin.Host);
  EXPECT_EQ(BaseApi::Instance().SdkSvr()->IP(), sandbox::BaseServers::kSdk.Host);
}

TEST_F(StartUp, ASilentServerStillStartsTheLogicAfterFifteenSeconds) {
  for (int i = 0; i < 4; ++i) world.servers.Sdk.Once(RpcServer::kPath, Fault::StallBeforeHeaders);
  const Task<> start = EasyRealNameAgent::Start();
  world.realName.hub.Advance(14900ms, 100ms);
  EXPECT_FALSE(EasyRealNameAgent::IsInit());
  world.realName.hub.Advance(100ms);
  EXPECT_TRUE(EasyRealNameAgent::IsInit());
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(start.IsDone());
  world.servers.Sdk.Release();
}

// The wrapper's notifications are heard from the moment the servers are known, also during the first record fetch.
TEST_F(StartUp, ALoginDuringTheFirstFetchIsHeard) {
  world.servers.Sdk.Once(RpcServer::kPath, Fault::StallBeforeHeaders);
  const Task<> start = EasyRealNameAgent::Start();
  world.realName.hub.RunUntil([&] { return !world.servers.Sdk.Calls().empty(); });
  RealNameWrapper::OnAccountLoginSuccess().Raise("1001");
  EXPECT_EQ(world.realName.wrapper->Uid(), "1001");
  world.servers.Sdk.Release();
  world.servers.RunThroughRetries([&] { return start.IsDone(); });
}

// A channel that answers inside the start-up's request is heard, and its minor is held to the limits from then on.
TEST_F(StartUp, AChannelThatAnswersAtOnceIsHeardAndItsMinorIsLimited) {
  struct AnsweringChannel : RealNameWrapper {
    void RequesetChannelRealName() override {
      RealNameWrapper::OnFetchChannelRealNameDataSuccess().Raise(true, "赵六",
                                                                 Utils::TimeUtil::Unix(DateTime(2012, 1, 1)));
    }
  };
  RealNameWrapper::SetWrapper(std::make_shared<AnsweringChannel>(), true);
  world.realName.Rules().RealNameInfoFrom = RealName::Config::RealNameInfoFrom::Channel;
  world.realName.Rules().NeedRequestRealNameOnInit = true;
  world.Start();
  EXPECT_TRUE(RealNameWrapper::Wrapper()->IsHasChannelRealNameData());
  EXPECT_TRUE(PlayerBirthNameData::IsVerified());

  // A Monday noon is outside every window of a minor.
  world.realName.Rules().IsOpenPlayTimeAddition = true;
  world.ui.Clear();
  EasyRealNameAgent::Update();
  EXPECT_THAT(world.ui.Refusals, ElementsAre(HasSubstr("未成年人只能在周五、周六、周日和法定节假日的20时至21时")));
}

// Pruning keeps the play record under the fixed key, which holds a minor's spending of the month.
TEST_F(StartUp, ARestartKeepsTheMonthsSpending) {
  PlayTimePurchaseData::AddPay(150);
  world.Restart();
  world.Start();
  world.Restart();
  world.Start();
  EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(), 150);
}

// A game that gives the module no server time trusts the device's clock for the window, as for all else; one that
// gives one waits for it, so that a clock set ahead drops nothing.
TEST_F(StartUp, TheWindowOfThePlayRecordsEndsByTheServersTimeOrWithoutOneByTheDevicesClock) {
  const DateTime now = RealName::Sundry::RealNameSundry::Now();
  PlayTimePurchaseData::AddPay(100, now.AddYears(-1));
  world.Restart();
  world.Start();
  EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(static_cast<std::uint16_t>(now.Month())), 0);

  PlayTimePurchaseData::AddPay(100, now.AddYears(-1));
  world.Restart();
  EasyRealNameAgent::GetServerTimeFix() +=
      [now] { return Task<RealName::ServerTime>::Completed(RealName::ServerTime{now, 0}); };
  world.Start();
  EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(static_cast<std::uint16_t>(now.Month())), 100);
  world.Await(EasyRealNameAgent::GetServerTime("Internal"));
  EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(static_cast<std::uint16_t>(now.Month())), 0);
}

TEST_F(StartUp, DeviceWideBirthRecordsPruneNoAccountsPlay) {
  auto& rules = world.realName.Rules();
  rules.IsSavePlayTimePurchaseSingle = false;
  world.realName.wrapper->SetUid("1001");
  PlayTimePurchaseData::AddPay(40);
  world.Restart();
  world.realName.Rules().IsSavePlayTimePurchaseSingle = false;
  world.realName.Rules().IsSavePlayerBirthSingle = true;
  world.realName.wrapper->SetUid("1002");
  world.Start();
  world.realName.wrapper->SetUid("1001");
  EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(), 40);
}

TEST_F(StartUp, APlayTimeCallBeforeStartRunsTheWholeStartUp) {
  world.Await(EasyRealNameAgent::GetPlayedTime());
  EXPECT_THAT(world.ui.Windows, ElementsAre("logic"));
  EXPECT_TRUE(EasyRealNameAgent::IsInit());
  EXPECT_THAT(world.servers.Sdk.Calls(), Contains(Field(&sandbox::RpcCall::OpCode, 164)));
}

}  // namespace
}  // namespace Orvalis::test
