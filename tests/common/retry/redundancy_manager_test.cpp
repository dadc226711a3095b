#include "orvalis/common/retry/redundancy_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/test_hub.h"

namespace Orvalis::Utils {
namespace {

using testing::ElementsAre;

struct Redundancy : testing::Test {
  test::TestHub hub;
  RedundancyManager& manager = RedundancyManager::Instance();
  NetReCallback again{"sync"};
  int runs = 0;
};

TEST_F(Redundancy, AnActionRunsAgainWhileItsCountLastsAndThenFreesItsTag) {
  NetReAction::RunAction("sync", 0, 2, [&] { ++runs; });
  NetReAction::RunAction("sync", 9, 9, [&] { runs += 100; });
  for (const int expected : {2, 3, 3, 3}) {
    manager.SetCallback(again);
    EXPECT_EQ(runs, expected);
  }
  EXPECT_FALSE(again.Callback(nullptr));
  EXPECT_THAT(hub.Console().Errors(),
              ElementsAre("fail add reaction tag: sync", "no further reaction for tag: sync",
                          "fail solve callback sync", "NetReCallback sync get null beforeAction"));
}

TEST_F(Redundancy, AnActionMayAskForItsOwnRetryAndStaysRegisteredWhenItThrows) {
  const auto action = [&] {
    if (++runs == 2) throw FormatError();
    if (runs == 1) manager.SetCallback(again);
  };
  EXPECT_THROW(NetReAction::RunAction("sync", 5, 5, action), FormatError);
  manager.Clear();
  manager.SetCallback(again);
  EXPECT_EQ(runs, 3);
}

TEST_F(Redundancy, ThePoolKeepsTheFirstCallbackOfATag) {
  const auto first = std::make_shared<NetReCallback>("sync"), second = std::make_shared<NetReCallback>("sync");
  manager.Store(first);
  EXPECT_EQ(manager.Store(second), second);
  EXPECT_THAT(hub.Console().Errors(), ElementsAre("fail store IReCallback sync"));
  EXPECT_EQ(manager.Take("sync"), first);
  EXPECT_TRUE(manager.CleanUp(second));
  EXPECT_FALSE(manager.CleanUp(first));
  manager.Store(first);
  manager.Clear();
  EXPECT_FALSE(manager.Take("sync"));
}

}  // namespace
}  // namespace Orvalis::Utils
