/*
 * Redeems gift codes and reads a remote setting through the example's functions, against a
 * simulated backend that is filled before the first player signs in.
 */
#include "docs/examples/services.h"

#include <gmock/gmock.h>

#include "tests/support/test_core.h"

namespace Orvalis::examples {
namespace {

TEST(ServicesGuide, RedeemsAGiftCodeOnceAndReadsTheRemoteConfiguration) {
  test::TestCore game;
  game.Backend().GiftCodes.Add("SPRING", "100 gems", 2);
  game.Backend().Configuration.Set("Hotfix", "cdn", "https://cdn.test/patch");
  game.SignIn(1);

  EXPECT_EQ(game.Await(Redeem(game.SharedCore(), "SPRING")), "100 gems");
  // The same player is refused a second time, while player 2 below still gets the gems, so the
  // code is spent per player. An unknown code is refused with a different number.
  EXPECT_EQ(game.Await(Redeem(game.SharedCore(), "SPRING")), "refused: 20000");
  EXPECT_EQ(game.Await(Redeem(game.SharedCore(), "WINTER")), "refused: 20006");
  EXPECT_EQ(game.Await(PatchCdn(game.SharedCore())), "https://cdn.test/patch");

  game.SignIn(2);
  EXPECT_EQ(game.Await(RedeemDirectly(game.SharedCore(), "SPRING")).Content, "100 gems");
}

}  // namespace
}  // namespace Orvalis::examples
