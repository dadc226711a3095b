/*
 * Drives the native bridge example through a test bridge, whose answers arrive as frames run.
 */
#include "docs/examples/native_bridge.h"

#include <gmock/gmock.h>

#include "tests/support/test_bridge.h"

namespace Orvalis::examples {
namespace {

TEST(NativeBridgeGuide, LogsInThroughTheChannelAndHearsItsAnswerInTheNextFrame) {
  test::TestBridge game({.Channel = {.Credential = "ticket-7"}});
  std::string credential;
  LogInThroughTheChannel([&](const std::string& text) { credential = text; });
  // The callback needs a frame to be delivered, so the credential is compared after it.
  game.Frame();
  EXPECT_EQ(credential, "ticket-7");
}

TEST(NativeBridgeGuide, LoadsARewardedAdThatIsNotReadyAndShowsItWhenItIs) {
  test::TestBridge game;
  int coins = 0;
  bool tryAgain = false;
  OfferReward(coins, tryAgain);
  // No frame has run yet, so the example itself reports at once that no ad was ready.
  EXPECT_TRUE(tryAgain);
  game.Frames(2);

  // Reset by hand, so that the false expected below proves that the second offer did not ask for
  // another try.
  tryAgain = false;
  OfferReward(coins, tryAgain);
  game.Frames(2);
  EXPECT_FALSE(tryAgain);
  EXPECT_EQ(coins, 10);
}

}  // namespace
}  // namespace Orvalis::examples
