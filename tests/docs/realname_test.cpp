#include "docs/examples/realname.h"

#include <gmock/gmock.h>

#include "orvalis/common/time/time_util.h"
#include "orvalis/realname/agent/real_name_ui_util.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "tests/realname/agent/agent_fixture.h"

namespace Orvalis::examples {
namespace {

struct RealNameGuide : testing::Test {
  RealNameGuide() {
    using sandbox::RealNameService;
    world.service.Know(test::ids::kBorn1990,
                       {"王小明", Utils::TimeUtil::Unix(DateTime(1990, 1, 1)), RealNameService::Verdict::Verified});
    world.service.Know(test::ids::kBorn2012,
                       {"王小红", Utils::TimeUtil::Unix(DateTime(2012, 1, 1)), RealNameService::Verdict::Verified});
    world.realName.Rules().UseMaxCacheAge = false;
    // What the rule file of a mainland channel says: minors play on Fridays from 20:00 to 21:00.
    world.realName.Rules().IsOpenPlayTimeAddition = true;
    world.realName.Rules().ChildrenPlayDayLimit = {{8, 18, DayOfWeek::Friday, 20, 21, true}};
    world.Start();
    world.ui.Clear();
  }

  test::AgentWorld world;
};

TEST_F(RealNameGuide, AnAdultMayPlayAndPayWithoutLimit) {
  EXPECT_TRUE(world.Await(SubmitIdentity("王小明", test::ids::kBorn1990)).Success);
  EXPECT_EQ(SecondsToPlay(), RealName::PlayTimePurchaseStrategy::PlayVerdict::kNoLimit);
  EXPECT_TRUE(MayPay(1000));
  EXPECT_THAT(world.realName.hub.Console().Lines(), testing::Each(testing::Not(testing::HasSubstr("王小明"))));
}

TEST_F(RealNameGuide, AMinorIsWarnedAndThenKeptToTheWindowsAndLimits) {
  RealName::Sundry::RealNameSundry::SetNow(DateTime(2024, 3, 4, 12, 0, 0));  // A Monday, at noon.
  const Task<RealName::RealNameResult> submission = SubmitIdentity("王小红", test::ids::kBorn2012);
  world.realName.hub.RunUntil([&] { return !world.ui.Dialogs.empty(); });
  world.ui.Cancel();
  EXPECT_TRUE(world.Await(submission).Success);
  EXPECT_EQ(SecondsToPlay(), std::nullopt);
  EXPECT_FALSE(MayPay(1000));
  RealName::Sundry::RealNameSundry::SetNow(DateTime(2024, 3, 8, 20, 15, 0));  // A Friday evening.
  EXPECT_EQ(SecondsToPlay(), 45 * 60);
}

TEST_F(RealNameGuide, TheLogicAsksTheViewsForItsWindow) {
  int opened = 0;
  ShowRealNameWindowWhenAsked([&] { ++opened; });
  RealName::RealNameUiUtil::ShowRealNameWindowEvent().Raise("logic");
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace Orvalis::examples
