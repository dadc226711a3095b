/*
 * Runs the three verification strategies against the same kinds of input and shows where they
 * differ: what they refuse, which birth time they store, and whether the server is asked. The
 * fixture installs an agent that answers as the test tells it and records what it was sent. Verify
 * runs a strategy's task to its end on the hub, after which the tests look at the current player's
 * record, the agent and the console. That record is shared by all strategies, so it is cleared
 * wherever an earlier result could hide a missing write.
 */
#include "orvalis/realname/rules/verify_strategies.h"

#include <gmock/gmock.h>

#include "orvalis/common/time/time_util.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "orvalis/realname/rules/internal/agent_port.h"
#include "tests/realname/real_name_fixture.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using RealName::IAgentPort;
using RealName::RealNameResult;
using RealName::Config::IdentifyType;
using RealName::PlayerData::DataFrom;
using RealName::PlayerData::PlayerBirthNameData;
using RealName::RealNameVerifyStrategy::ClientCheckStrategy;
using RealName::RealNameVerifyStrategy::IRealNameVerifyStrategy;
using RealName::RealNameVerifyStrategy::NotCheckStrategy;
using RealName::RealNameVerifyStrategy::ServerCheckStrategy;
using RealName::Sundry::AccountFrom;
using RealName::Sundry::RealNameSundry;
using Utils::TimeUtil;

/// Answers the identity-card check as the test says, and counts what the strategies ask of it.
struct FakeAgent : IAgentPort {
  Task<RealNameResult> SetOrvalisRealNameInfo(std::string name, std::string personId, AccountFrom from,
                                              std::string accountId, std::shared_ptr<PlayerBirthNameData> data,
                                              bool isForce, Net::ErrorCallback expCallback) override {
    // Flattens a submission into one line to compare, ending in "current|0" for the current
    // player's own record without force. The record is compared by pointer, so a copy with equal
    // content would show as "other".
    submitted.push_back(name + "|" + personId + "|" + std::string(EnumName(from)) + "|" + accountId + "|" +
                        (data == PlayerBirthNameData::Data() ? "current" : "other") + "|" + (isForce ? "1" : "0"));
    // A failed call is signalled through the callback while the task still completes with an
    // answer, so a strategy has to heed the callback and not just the result.
    if (failCall) expCallback(nullptr);
    co_return answer;
  }
  void SolveCopy() override { ++copies; }
  Task<> SetPlayedTime(std::int32_t date, std::int32_t playedTime, float amount, Net::ErrorCallback) override {
    reports.emplace_back(date, playedTime, amount);
    co_return;
  }

  std::vector<std::tuple<std::int32_t, std::int32_t, float>> reports;
  std::vector<std::string> submitted;
  // The text differs from the strategies' own messages, so a test can tell whether it was passed
  // on or replaced.
  RealNameResult answer{true, "server text"};
  bool failCall = false;
  int copies = 0;
};

struct Strategies : Test {
  Strategies() { IAgentPort::Install(agent); }

  RealNameResult Verify(IRealNameVerifyStrategy& strategy, const std::string& name, const std::string& id,
                        IdentifyType type) {
    return realName.hub.Await(strategy.VerifyRealName(name, id, type));
  }

  static std::int64_t Birth() { return PlayerBirthNameData::Data()->BirthUnix; }
  // The birth time expected where a strategy accepts a player without a usable birth date. Seen
  // from 4 March 2024, the clock of the birth-date test, it lies 25 years back to the day.
  static std::int64_t Adult() { return TimeUtil::Unix(DateTime(1999, 3, 4)); }

  RealNameHub realName;
  std::shared_ptr<FakeAgent> agent = std::make_shared<FakeAgent>();
  NotCheckStrategy notCheck;
  ClientCheckStrategy clientCheck;
  ServerCheckStrategy serverCheck;
};

// An accepted card writes the birth date read from the number, leaves 4 changes and asks the agent
// once to reconcile copies. The middle dot in the name is allowed, and the number must not reach
// the console.
TEST_F(Strategies, LocalAcceptanceWritesTheRecordCountsTheChangeAndReconciles) {
  EXPECT_EQ(Verify(clientCheck, "阿卜杜·热合曼", ids::kBorn2010June15, IdentifyType::IdCard),
            (RealNameResult{true, "验证成功"}));
  const auto record = PlayerBirthNameData::Data();
  EXPECT_EQ(record->BirthUnix, TimeUtil::Unix(DateTime(2010, 6, 15)));
  EXPECT_EQ(record->Name, "阿卜杜·热合曼");
  EXPECT_EQ(record->DataFrom, DataFrom::Local);
  EXPECT_EQ(record->RemainModifyTimes, 4U);
  EXPECT_EQ(agent->copies, 1);
  EXPECT_FALSE(realName.hub.Console().Contains(ids::kBorn2010June15));
}

// With the local form check off, as by default, a text that holds no birth date is refused instead of being stored
// as a birth time that names no day.
TEST_F(Strategies, TheClientCheckRefusesANumberWithoutABirthDate) {
  // The first text is too short to hold a date. The second has 18 digits, but digits 7 to 14 read
  // 20101332, month 13 and day 32. The third holds a real date, 20100615, but has 20 digits.
  for (const char* id : {"abc", "110105201013321234", "11010520100615123456"}) {
    EXPECT_EQ(Verify(clientCheck, "张三", id, IdentifyType::IdCard),
              (RealNameResult{false, "设置实名失败：身份证格式错误。"}))
        << id;
  }
  EXPECT_FALSE(PlayerBirthNameData::IsVerified());
  EXPECT_EQ(agent->copies, 0);
}

TEST_F(Strategies, TheNameRuleRefusesBlanksAndAsciiLettersAndDigits) {
  // Turns on the local form check, which is off by default.
  RealNameSundry::SetNeedConfirmIdCardLocal(true);
  for (const char* name : {"张三A", "张 三", "张_三", "张3"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Verify(clientCheck, name, ids::kBorn1990, IdentifyType::IdCard),
              (RealNameResult{false, "设置实名失败：姓名格式错误。"}));
    EXPECT_EQ(Verify(notCheck, name, ids::kBorn1990, IdentifyType::IdCard).Success, false);
    EXPECT_EQ(Verify(serverCheck, name, ids::kBorn1990, IdentifyType::IdCard).Success, false);
  }
  // The server strategy applies the name rule before it submits, so no refused name reaches the
  // agent.
  EXPECT_THAT(agent->submitted, IsEmpty());
  // The date is real, 15 June 2010, but the last digit is wrong: the weighted sum of the first 17
  // digits is 162, 162 mod 11 is 8, and that calls for a 4, not a 5. This check's message has no
  // full stop, unlike the one for a number without a birth date.
  EXPECT_EQ(Verify(clientCheck, "张三", "110105201006151235", IdentifyType::IdCard),
            (RealNameResult{false, "设置实名失败：身份证格式错误"}));
}

// For the impossible month 13 notCheck still succeeds and stores the adult birth time, while
// clientCheck refuses. For a day in 2030, in the future on this clock, clientCheck accepts and
// serverCheck refuses. Dashes instead of slashes are refused by both strategies that are given
// them.
TEST_F(Strategies, BirthDatesAreJudgedByEachStrategyInItsOwnWay) {
  RealNameSundry::SetNow(DateTime(2024, 3, 4, 12, 0, 0));
  const std::string future = "2030/1/1";
  const struct {
    IRealNameVerifyStrategy* Strategy;
    std::string Id;
    RealNameResult Result;
    std::int64_t Birth;
  } cases[] = {
      {&notCheck, "2010/13/1", {true, "设置实名成功"}, Adult()},
      {&notCheck, "2010-06-15", {false, "设置实名失败：请输入有效的出生日期。"}, INT64_MAX},
      {&notCheck, "2010/6/15", {true, "设置实名成功"}, TimeUtil::Unix(DateTime(2010, 6, 15))},
      {&clientCheck, "2010-06-15", {false, "设置实名失败"}, INT64_MAX},
      {&clientCheck, "2010/13/1", {false, "设置实名失败：请输入有效的出生日期。"}, INT64_MAX},
      {&clientCheck, future, {true, "设置实名成功"}, TimeUtil::Unix(DateTime(2030, 1, 1))},
      {&serverCheck, future, {false, "设置实名失败：请输入有效的出生日期。"}, INT64_MAX},
      {&serverCheck, "2010/x/1", {false, "设置实名失败：请输入有效的出生日期。"}, INT64_MAX},
      {&serverCheck, "2010/6/15", {true, "设置实名成功"}, TimeUtil::Unix(DateTime(2010, 6, 15))},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(EnumName(row.Strategy->RealNameVerifyType())) + " " + row.Id);
    // Resets the birth time to INT64_MAX, the value that the refused rows expect. Without this a
    // date stored by the row before would remain.
    PlayerBirthNameData::Data()->ClearData();
    EXPECT_EQ(Verify(*row.Strategy, "张三", row.Id, IdentifyType::BirthDay), row.Result);
    EXPECT_EQ(Birth(), row.Birth);
  }
  // Neither acceptance nor refusal may write the entered birth date to the console.
  EXPECT_FALSE(realName.hub.Console().Contains("2030"));
}

TEST_F(Strategies, OtherDocumentsPassWithoutAnyCheck) {
  EXPECT_EQ(Verify(serverCheck, "John", "E1234", IdentifyType::Passport), (RealNameResult{true, "设置实名成功"}));
  // The server strategy reports success for a passport but stores no birth time, so the player
  // stays unverified. The other two store the adult birth time for such documents.
  EXPECT_FALSE(PlayerBirthNameData::IsVerified());
  EXPECT_EQ(Verify(serverCheck, "John", "E1234", static_cast<IdentifyType>(32)).Success, true);
  // The type value 32 is served by the Outseas strategy instead of being refused.
  EXPECT_EQ(ServerCheckStrategy::GetIdentifyTypStrategy(static_cast<IdentifyType>(32))->IdentifyType(),
            IdentifyType::Outseas);
  // Asking twice for the same type gives the same object, not a new one.
  EXPECT_EQ(ServerCheckStrategy::GetIdentifyTypStrategy(IdentifyType::Passport),
            ServerCheckStrategy::GetIdentifyTypStrategy(IdentifyType::Passport));

  EXPECT_EQ(Verify(notCheck, "John", "E1234", IdentifyType::Passport), (RealNameResult{true, "设置实名成功"}));
  EXPECT_EQ(Birth(), Adult());
  // Without clearing, the birth time left by notCheck would satisfy the last comparison.
  PlayerBirthNameData::Data()->ClearData();
  EXPECT_EQ(Verify(clientCheck, "John", "E1234", IdentifyType::EEP_HongKong_Macao).Success, true);
  EXPECT_EQ(Birth(), Adult());
}

TEST_F(Strategies, IdentityCardsGoToTheServerForTheCurrentPlayer) {
  // On success the strategy gives its own text in place of the agent's "server text"; a refusal,
  // as below, is passed on unchanged.
  EXPECT_EQ(Verify(serverCheck, "张三", ids::kBorn1990, IdentifyType::IdCard), (RealNameResult{true, "设置实名成功"}));
  EXPECT_THAT(agent->submitted,
              ElementsAre(std::string("张三|") + ids::kBorn1990 + "|DeviceId|official_dev-1|current|0"));

  agent->answer = {false, "设置实名失败：请使用有效的身份证信息。"};
  EXPECT_EQ(Verify(serverCheck, "张三", ids::kBorn1990, IdentifyType::IdCard), agent->answer);

  // The callback now fires with a null error. The connection message replaces the agent's answer,
  // and the console gets one error that does not reveal the player's name.
  agent->failCall = true;
  EXPECT_EQ(Verify(serverCheck, "张三", ids::kBorn1990, IdentifyType::IdCard),
            (RealNameResult{false, "无法连接到服务器，请稍后重试。"}));
  EXPECT_THAT(realName.hub.Console().Errors(), ElementsAre("异常没有捕捉到"));
  EXPECT_FALSE(realName.hub.Console().Contains("张三"));
}

}  // namespace
}  // namespace Orvalis::test
