// The service core and a service client: a gift code and the remote configuration.
#include "docs/examples/services.h"

namespace Orvalis::examples {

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

}  // namespace Orvalis::examples
