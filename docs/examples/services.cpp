// The service core and a service client: a gift code and the remote configuration.
#include <gmock/gmock.h>

#include "orvalis/service_clients/player/gift_code_client.h"
#include "orvalis/service_core/service_core.h"
#include "tests/support/test_core.h"

namespace Orvalis::examples {
namespace {

using Services::Core::OrvalisServiceCore;

// [gift]
/// What the player gets for a code, or why not.
Task<std::string> Redeem(std::shared_ptr<OrvalisServiceCore> core, std::string code) {
  const Services::Core::ExchangeGiftCodeResult result = co_await core->ExchangeAsync(std::move(code));
  if (!result.IsOk()) co_return "refused: " + std::to_string(result.Error().StatusCode);
  co_return result.Unwrap().PayLoad;
}
// [/gift]

// [config]
struct PatchLocation {
  std::string Cdn;
  static constexpr auto kFields = std::tuple{json::Field("cdn", &PatchLocation::Cdn)};
};

struct RemoteConfig {
  PatchLocation Hotfix;
  static constexpr auto kFields = std::tuple{json::Field("Hotfix", &RemoteConfig::Hotfix)};
};

Task<std::string> PatchCdn(std::shared_ptr<OrvalisServiceCore> core) {
  const auto result = co_await core->FetchServerDynamicConfig<RemoteConfig>();
  co_return result.IsOk() ? result.Unwrap().Hotfix.Cdn : std::string();
}
// [/config]

// [client]
Task<GiftCode::V1::ExchangeReply> RedeemDirectly(std::shared_ptr<OrvalisServiceCore> core, std::string code) {
  GiftCode::V1::GiftCodeClient gifts("", core->Client().Client().AsHttpClient());
  co_return co_await gifts.ExchangeAsync(GiftCode::V1::ExchangeRequest{std::move(code)});
}
// [/client]

TEST(ServicesGuide, RedeemsAGiftCodeOnceAndReadsTheRemoteConfiguration) {
  test::TestCore game;
  game.Backend().GiftCodes.Add("SPRING", "100 gems", 2);
  game.Backend().Configuration.Set("Hotfix", "cdn", "https://cdn.test/patch");
  game.SignIn(1);

  EXPECT_EQ(game.Await(Redeem(game.SharedCore(), "SPRING")), "100 gems");
  EXPECT_EQ(game.Await(Redeem(game.SharedCore(), "SPRING")), "refused: 20000");
  EXPECT_EQ(game.Await(Redeem(game.SharedCore(), "WINTER")), "refused: 20006");
  EXPECT_EQ(game.Await(PatchCdn(game.SharedCore())), "https://cdn.test/patch");

  game.SignIn(2);
  EXPECT_EQ(game.Await(RedeemDirectly(game.SharedCore(), "SPRING")).Content, "100 gems");
}

}  // namespace
}  // namespace Orvalis::examples
