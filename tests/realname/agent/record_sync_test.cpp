/*
 * Checks how birth records move between the server, the channel, the device and a signed-in
 * account. Tests write the local records directly and give the fake server its own, then run one
 * step of the agent and compare both sides. Records are shared objects, so a pointer taken before
 * a step shows what the step changed. Between two dated records the older person's birth, which is
 * the smaller number, is the one kept. The fixture also collects the outcomes that the agent
 * announces.
 */
#include <gmock/gmock.h>

#include "orvalis/common/time/time_util.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "tests/realname/agent/agent_fixture.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using RealName::EasyRealNameAgent;
using RealName::GetRealNameOutcome;
using RealName::RealNameWrapper;
using RealName::PlayerData::DataFrom;
using RealName::PlayerData::PlayerBirthNameData;
using RealName::Sundry::AccountFrom;
using RealName::Sundry::RealNameSundry;
using Utils::TimeUtil;

// Times in the test zone, UTC+8.
constexpr std::int64_t kAdultBirth = 631123200;
// Midnight of 1 January 2012; the adult's value above is midnight of 1 January 1990.
constexpr std::int64_t kChildBirth = 1325347200;

// Keeps the order of the calls, so a test can check the sequence and not just the number.
std::vector<std::uint16_t> OpCodes(const sandbox::RpcServer& server) {
  std::vector<std::uint16_t> codes;
  for (const auto& call : server.Calls()) codes.push_back(call.OpCode);
  return codes;
}

// Counts the request and gives no answer, which leaves it to the test to decide when the channel's
// data has arrived.
struct ChannelWrapper : RealNameWrapper {
  void RequesetChannelRealName() override { ++requests; }
  int requests = 0;
};

struct RecordSync : Test {
  RecordSync() {
    // Subscribed before a test acts, so no outcome of its steps is missed.
    EasyRealNameAgent::GetRealNameEvent() += [this](GetRealNameOutcome outcome) { outcomes.push_back(outcome); };
  }

  // Sets birth and source together, directly on the live record and without a server call.
  static void Verify(const std::shared_ptr<PlayerBirthNameData>& record, std::int64_t birth, DataFrom from) {
    record->BirthUnix = birth;
    record->DataFrom = from;
  }

  AgentWorld world;
  std::vector<GetRealNameOutcome> outcomes;
};

TEST_F(RecordSync, APendingRecordThatTheServerForgotIsCleared) {
  const auto record = PlayerBirthNameData::Data();
  record->PendingData = {true, 100, 100};
  // A birth is filled in beforehand, so the check below shows that clearing the pending state also
  // leaves the record unverified.
  record->BirthUnix = kChildBirth;
  const auto result = world.Await(EasyRealNameAgent::GetRealNameInfo());
  EXPECT_EQ(result, (RealName::RealNameResult{false, "获取实名失败"}));
  EXPECT_FALSE(record->GetIsVerified());
  EXPECT_FALSE(record->PendingData.isPending);
  EXPECT_THAT(world.ui.Toasts, Contains("实名中信息认证失败，请重新进行实名认证。"));
  ASSERT_THAT(outcomes, Not(IsEmpty()));
  // With no birth known, the outcome carries the largest 64-bit value in its place.
  EXPECT_EQ(outcomes.back().BirthUnix, INT64_MAX);
  EXPECT_EQ(outcomes.back().From, AccountFrom::DeviceId);
}

TEST_F(RecordSync, APendingRecordThatTheServerSettledResumesTheLogicOnce) {
  // The fourth value says that the server is still deciding. The record then stays pending with
  // its old time, the logic stays paused and the player is told nothing.
  world.service.SetRecord("official_dev-1", {kChildBirth, 1, 9, true, "n"});
  const auto record = PlayerBirthNameData::Data();
  record->PendingData = {true, 100, 100};
  EasyRealNameAgent::PauseLogic();
  world.Await(EasyRealNameAgent::GetRealNameInfo());
  EXPECT_TRUE(record->PendingData.isPending);
  EXPECT_EQ(record->PendingData.pendingUnix, 100);
  EXPECT_TRUE(EasyRealNameAgent::IsPauseLogic());
  EXPECT_THAT(world.ui.Toasts, IsEmpty());

  world.service.SetRecord("official_dev-1", {kChildBirth, 1, 9, false, "n"});
  // The same record is now settled. The second argument asks for the player to be told, so the
  // general success message follows the one for the pending record.
  const auto result = world.Await(EasyRealNameAgent::GetRealNameInfo({}, true));
  EXPECT_EQ(result, (RealName::RealNameResult{true, "获取实名成功"}));
  EXPECT_FALSE(EasyRealNameAgent::IsPauseLogic());
  EXPECT_THAT(world.ui.Toasts, ElementsAre("实名中信息认证成功", "获取实名成功"));
  EXPECT_EQ(record->Name, "***");
  EXPECT_EQ(record->DataFrom, DataFrom::OrvalisServer);
  // Back at zero, so no loading screen is left open after the two fetches.
  EXPECT_EQ(world.ui.Loadings, 0);
}

TEST_F(RecordSync, TheOlderPersonsBirthWinsBetweenTheTwoRecords) {
  auto& rules = world.realName.Rules();
  rules.LimitRealNameDataCopy = false;
  const auto device = PlayerBirthNameData::Data();
  world.realName.wrapper->SetUid("1001");
  const auto account = PlayerBirthNameData::Data();

  // Neither record has a birth yet. The device's is still marked as a copy, but that does not make
  // it verified.
  EasyRealNameAgent::SolveCopy();
  EXPECT_TRUE(device->IsCopy);
  EXPECT_FALSE(device->GetIsVerified());

  device->IsCopy = false;
  Verify(device, kAdultBirth, DataFrom::Local);
  Verify(account, kAdultBirth, DataFrom::Local);
  // Equal births give no winner, so neither record is overwritten or marked.
  EasyRealNameAgent::SolveCopy();
  EXPECT_FALSE(device->IsCopy || account->IsCopy);

  // The account now says 2012 and the device 1990. The account takes over 1990 and is marked as
  // the copy, even though its own birth came from the server.
  Verify(account, kChildBirth, DataFrom::OrvalisServer);
  EasyRealNameAgent::SolveCopy();
  EXPECT_EQ(account->BirthUnix, kAdultBirth);
  EXPECT_TRUE(account->IsCopy);

  // A birth time that names no date never wins.
  Verify(account, RealNameSundry::kNoBirthUnix, DataFrom::OrvalisServer);
  EasyRealNameAgent::SolveCopy();
  EXPECT_EQ(device->BirthUnix, kAdultBirth);

  // With copying limited, the same pair is left alone and the account keeps 2012.
  rules.LimitRealNameDataCopy = true;
  Verify(account, kChildBirth, DataFrom::OrvalisServer);
  EasyRealNameAgent::SolveCopy();
  EXPECT_EQ(account->BirthUnix, kChildBirth);
}

TEST_F(RecordSync, ALocallyVerifiedDeviceMovesToTheAccountWithoutTheServer) {
  world.realName.Rules().LimitRealNameDataCopy = false;
  Verify(PlayerBirthNameData::Data(), kChildBirth, DataFrom::Local);
  world.realName.wrapper->SetUid("1001");
  // The device's record was verified locally, so the move happens between the two local records. A
  // record that came from the server is copied there with call 166 instead, as the sign-in test
  // shows.
  world.Await(EasyRealNameAgent::TrySolveDeviceRealName2Account());
  EXPECT_EQ(PlayerBirthNameData::Data()->BirthUnix, kChildBirth);
  EXPECT_TRUE(PlayerBirthNameData::Data()->IsCopy);
  EXPECT_THAT(world.servers.Sdk.Calls(), IsEmpty());
}

// A verified device whose player signs in: both records are fetched, then the device's is copied on the server.
TEST_F(RecordSync, ASignInCopiesTheDevicesServerRecordToTheAccount) {
  world.realName.Rules().LimitRealNameDataCopy = false;
  world.service.SetRecord("official_dev-1", {kChildBirth, 1, 9, false, "n"});
  world.Start();
  EXPECT_TRUE(PlayerBirthNameData::IsVerified());
  world.servers.Sdk.Calls();
  // The start-up has already fetched the device's record, so the comparison begins after its
  // calls.
  const std::size_t before = world.servers.Sdk.Calls().size();

  world.Await(EasyRealNameAgent::OnAccountLoginSuccess("1001"));
  const auto codes = OpCodes(world.servers.Sdk);
  EXPECT_THAT(std::vector(codes.begin() + static_cast<std::ptrdiff_t>(before), codes.end()),
              ElementsAre(163, 163, 166));
  EXPECT_EQ(PlayerBirthNameData::Data()->BirthUnix, kChildBirth);
  EXPECT_EQ(PlayerBirthNameData::Data()->DataFrom, DataFrom::OrvalisServer);
  // The copy exists on the server as well, not just in the local record.
  EXPECT_EQ(world.service.RecordOf("1001")->BirthUnix, kChildBirth);
}

// Both records already hold the same adult birth, so there is nothing to fetch or copy. The step
// still ends by hiding the interface once.
TEST_F(RecordSync, AVerifiedAdultOnAVerifiedDeviceAsksNobody) {
  world.realName.Rules().LimitRealNameDataCopy = false;
  Verify(PlayerBirthNameData::Data(), kAdultBirth, DataFrom::Local);
  world.realName.wrapper->SetUid("1001");
  Verify(PlayerBirthNameData::Data(), kAdultBirth, DataFrom::OrvalisServer);
  world.Await(EasyRealNameAgent::DealDeviceAndAccountRealName());
  EXPECT_THAT(world.servers.Sdk.Calls(), IsEmpty());
  EXPECT_EQ(world.ui.Hidden, 1);
}

TEST_F(RecordSync, AChannelsRecordComesFromTheChannel) {
  const auto wrapper = std::make_shared<ChannelWrapper>();
  RealNameWrapper::SetWrapper(wrapper, true);
  world.realName.Rules().RealNameInfoFrom = RealName::Config::RealNameInfoFrom::Channel;
  const auto result = world.Await(EasyRealNameAgent::GetRealNameInfo());
  // The first call passes the request to the wrapper and returns at once. Its failure means that
  // the data is still to come.
  EXPECT_EQ(result, (RealName::RealNameResult{false, "正在获取渠道实名信息"}));
  EXPECT_EQ(wrapper->requests, 1);
  wrapper->SetIsHasChannelRealNameData(true);
  EXPECT_TRUE(world.Await(EasyRealNameAgent::GetRealNameInfo()).Success);
  EXPECT_THAT(world.servers.Sdk.Calls(), IsEmpty());
  // Success here says that the channel has answered, not that the player is verified. The wrapper
  // delivered no birth, so the record stays empty.
  EXPECT_FALSE(PlayerBirthNameData::IsVerified());
}

// The start-up check keeps a locally known older birth over a younger one from the server.
TEST_F(RecordSync, TheStartUpCheckKeepsTheOlderBirth) {
  Verify(PlayerBirthNameData::Data(), TimeUtil::Unix(DateTime(2008, 1, 1)), DataFrom::Local);
  world.service.SetRecord("official_dev-1", {kChildBirth, 1, 9, false, "n"});
  world.Start();
  // 2008 is earlier than the server's 2012, so the local birth stays, and its source stays local
  // as well.
  EXPECT_EQ(PlayerBirthNameData::Data()->BirthUnix, TimeUtil::Unix(DateTime(2008, 1, 1)));
  EXPECT_EQ(PlayerBirthNameData::Data()->DataFrom, DataFrom::Local);
}

}  // namespace
}  // namespace Orvalis::test
