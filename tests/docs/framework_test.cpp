/*
 * Runs the guide's examples of the game framework, from state machines and weighted picks to
 * pools, timers and bound members. Examples that touch only plain values are called directly, the
 * messenger and the pool get a runtime, and those that use scene objects get an engine. The
 * runtime or engine is created first in its test, so it outlives the handles used there.
 */
#include "docs/examples/framework.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "orvalis/framework/core/prob_table.h"
#include "orvalis/framework/messenger.h"
#include "orvalis/platform/scene/transform.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_runtime.h"

namespace Orvalis::examples {
namespace {

using brinnet::MessageDef;
using namespace std::chrono_literals;

TEST(FrameworkGuide, RunsAStateMachine) {
  EXPECT_THAT(PatrolForThreeFrames(), testing::ElementsAre("patrol", "rest", "patrol"));
}

TEST(FrameworkGuide, PicksByWeight) {
  EXPECT_EQ(PickLoot(), "gem");
  // The ends of the roll, on the guide's weights.
  const brinnet::ProbTable<std::string> loot({{"coin", 7}, {"gem", 2}, {"crown", 1}});
  EXPECT_EQ(loot.GetByProb(0), "coin");
  // The weights add up to 10, and a roll of exactly 1 still gives the last entry instead of
  // running past the end.
  EXPECT_EQ(loot.GetByProb(1), "crown");
}

TEST(FrameworkGuide, BroadcastsOnTheGameMessenger) {
  test::TestRuntime runtime;
  EXPECT_EQ(CountCoins(), 30);
  // The handler is gone, so the id takes another signature; while one is there, it refuses one.
  const brinnet::Messenger<std::string>::Handler onText = [](const std::string&) {};
  EXPECT_NO_THROW(brinnet::Messenger<std::string>::AddListener(MessageDef::MSG_PlayerCashChange, onText));
  EXPECT_THROW(brinnet::Messenger<int>::AddListener(MessageDef::MSG_PlayerCashChange, [](int) {}), ArgumentError);
  // Takes the same handler object that was added, and leaves the id without a listener again.
  brinnet::Messenger<std::string>::RemoveListener(MessageDef::MSG_PlayerCashChange, onText);
}

TEST(FrameworkGuide, ReusesWhatItPools) {
  test::TestRuntime runtime;
  EXPECT_EQ(ReuseABullet(), std::pair(1, true));
}

TEST(FrameworkGuide, ChainsTheExtensions) {
  test::TestEngine engine;
  const Handle<SceneObject> crate = SceneObject::Create("Crate");
  EXPECT_THAT(ChainExtensions(crate), testing::ElementsAre("apple", "saves/slot1.json"));
  EXPECT_FALSE(crate->IsActive());
  EXPECT_EQ(crate->Name(), "Crate (opened)");
}

TEST(FrameworkGuide, WaitsInGameTime) {
  test::TestEngine engine;
  const Handle<Fuse> fuse = SceneObject::Create("Bomb")->AddComponent<Fuse>();
  engine.Advance(400ms);
  EXPECT_FALSE(fuse->Blown());
  // The two steps add up to 600 ms of game time, so the fuse must go off after 400 ms and no later
  // than 600.
  engine.Advance(200ms);
  EXPECT_TRUE(fuse->Blown());
}

TEST(FrameworkGuide, TakesWhatWorkersPiped) {
  std::vector<int> taken = CollectFromWorkers();
  // Workers finish in no fixed order, so the values are sorted before they are compared.
  std::ranges::sort(taken);
  EXPECT_THAT(taken, testing::ElementsAre(0, 10, 20, 30));
}

TEST(FrameworkGuide, BindsMembersFromPaths) {
  test::TestEngine engine;
  const Handle<SceneObject> hero = SceneObject::Create("Hero");
  // The inner call runs first, so "Body" hangs under "Hero" and "Head" under "Body", two levels
  // down.
  const Handle<SceneObject> head = SceneObject::Create("Head", SceneObject::Create("Body", hero));
  const Handle<SceneObject> shadow = SceneObject::Create("Shadow", hero);
  // Added after the children, so the paths can be found. No frame runs before the members are
  // read, so the binding does not wait for an update.
  const Handle<Hero> bound = hero->AddComponent<Hero>();
  EXPECT_EQ(bound->Head(), Handle<Transform>(head->GetTransform()));
  EXPECT_EQ(bound->Shadow(), shadow);
}

}  // namespace
}  // namespace Orvalis::examples
