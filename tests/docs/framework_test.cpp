#include "docs/examples/framework.h"

#include <gmock/gmock.h>

#include "orvalis/framework/core/prob_table.h"
#include "orvalis/framework/messenger.h"
#include "tests/support/test_runtime.h"

namespace Orvalis::examples {
namespace {

using brinnet::MessageDef;

TEST(FrameworkGuide, RunsAStateMachine) {
  EXPECT_THAT(PatrolForThreeFrames(), testing::ElementsAre("patrol", "rest", "patrol"));
}

TEST(FrameworkGuide, PicksByWeight) {
  EXPECT_EQ(PickLoot(), "gem");
  // The ends of the roll, on the guide's weights.
  const brinnet::ProbTable<std::string> loot({{"coin", 7}, {"gem", 2}, {"crown", 1}});
  EXPECT_EQ(loot.GetByProb(0), "coin");
  EXPECT_EQ(loot.GetByProb(1), "crown");
}

TEST(FrameworkGuide, BroadcastsOnTheGameMessenger) {
  test::TestRuntime runtime;
  EXPECT_EQ(CountCoins(), 30);
  // The handler is gone, so the id takes another signature; while one is there, it refuses one.
  const brinnet::Messenger<std::string>::Handler onText = [](const std::string&) {};
  EXPECT_NO_THROW(brinnet::Messenger<std::string>::AddListener(MessageDef::MSG_PlayerCashChange, onText));
  EXPECT_THROW(brinnet::Messenger<int>::AddListener(MessageDef::MSG_PlayerCashChange, [](int) {}), ArgumentError);
  brinnet::Messenger<std::string>::RemoveListener(MessageDef::MSG_PlayerCashChange, onText);
}

}  // namespace
}  // namespace Orvalis::examples
