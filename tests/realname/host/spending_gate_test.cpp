/*
 * Checks the gate that a game asks before a payment: without a provider it lets the payment pass,
 * otherwise it hands on the provider's verdict. RealNameStateManager holds one provider function
 * at a time, and the tests set it to a fixed refusal, to the real agent or to nothing. Answers
 * arrive as observables, which the fixture turns into tasks and awaits on the hub.
 */
#include <gmock/gmock.h>

#include "orvalis/common/time/time_util.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"
#include "orvalis/realname/host/real_name_state_manager.h"
#include "orvalis/realname/records/play_time_purchase_data.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "tests/realname/real_name_fixture.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using RealName::CheckCanPurchase;
using RealName::EasyRealNameAgent;
using RealName::RealNameStateManager;

/// The gate as a game wires it to the anti-addiction module.
Observable<CheckCanPurchase> AskTheAgent(double price) {
  const auto verdict = EasyRealNameAgent::CanPurchase(static_cast<float>(price), true);
  if (verdict.Allowed) return Observable<CheckCanPurchase>::Just(CheckCanPurchase::Ok({0, verdict.Remain}));
  // The agent has a single message, which fills both the raw and the localized text.
  return Observable<CheckCanPurchase>::Just(CheckCanPurchase::Err({1, verdict.Message, verdict.Message}));
}

struct Gate : Test {
  CheckCanPurchase Ask(double price) {
    return realName.hub.Await(RealNameStateManager::Instance().CanPurchase(price).ToTask());
  }

  RealNameHub realName;
};

TEST_F(Gate, WithoutAProviderEveryPaymentPassesWithStatusMinusOne) {
  // Asked twice to show that the notice is logged with each ask and not just the first time.
  for (int ask = 0; ask < 2; ++ask) {
    const CheckCanPurchase result = Ask(648);
    ASSERT_TRUE(result.IsOk());
    EXPECT_EQ(result.Data().StatusCode, -1);
    EXPECT_EQ(result.Data().RemainingAmount, 0);
  }
  EXPECT_THAT(realName.hub.Console().Lines(),
              ElementsAre(StartsWith("This channel has not found any anti-addiction library implementation."),
                          StartsWith("This channel has not found")));
}

TEST_F(Gate, AProvidersRefusalArrivesUnchangedAndTheLatestProviderAnswers) {
  RealNameStateManager::Instance().SetCanPurchaseFunc(
      [](double) { return Observable<CheckCanPurchase>::Just(CheckCanPurchase::Err({7, "raw", "不可支付"})); });
  const CheckCanPurchase refused = Ask(1);
  ASSERT_FALSE(refused.IsOk());
  EXPECT_EQ(refused.Error().StatusCode, 7);
  EXPECT_EQ(refused.Error().LocalizationMessage, "不可支付");

  RealNameStateManager::Instance().SetCanPurchaseFunc(AskTheAgent);
  // With the total function off the agent lets the payment through, which shows that it has
  // replaced the provider that refused.
  realName.Rules().IsOpenRealNameTotalFunction = false;
  EXPECT_TRUE(Ask(1).IsOk());
  // An empty function takes the provider away again, and the gate goes back to status -1.
  RealNameStateManager::Instance().SetCanPurchaseFunc({});
  EXPECT_EQ(Ask(1).Data().StatusCode, -1);
}

TEST_F(Gate, AChildsFourPaymentsOfFiftyUseUpTheMonth) {
  RealNameStateManager::Instance().SetCanPurchaseFunc(AskTheAgent);
  realName.Rules().IsOpenRealNameTotalFunction = true;
  realName.Rules().UseMaxCacheAge = false;
  RealName::PlayerData::PlayerBirthNameData::Data()->BirthUnix = Utils::TimeUtil::Unix(DateTime(2012, 1, 1));
  for (int payment = 0; payment < 4; ++payment) {
    const CheckCanPurchase result = Ask(50);
    ASSERT_TRUE(result.IsOk()) << payment;
    // The remainder already allows for the payment being asked about: 150, 100, 50 and 0 over the
    // four rounds.
    EXPECT_EQ(result.Data().RemainingAmount, 150 - 50 * payment);
    // Booked after the ask, as a game does once a payment has gone through. After four rounds the
    // total is 200 and the fifth ask is refused.
    EasyRealNameAgent::AddPurchase(50);
  }
  const CheckCanPurchase refused = Ask(50);
  ASSERT_FALSE(refused.IsOk());
  EXPECT_THAT(refused.Error().LocalizationMessage, HasSubstr("每月充值金额累计不得超过200元人民币"));
}

}  // namespace
}  // namespace Orvalis::test
