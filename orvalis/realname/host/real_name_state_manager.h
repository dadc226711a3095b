#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/observable.h"
#include "orvalis/base/json/field.h"
#include "orvalis/common/hub/singleton.h"
#include "orvalis/common/results/result.h"

namespace Orvalis::RealName {

/// A payment may go on, with what may still be spent.
struct ORVALIS_API CanPurchaseResult {
  std::int32_t StatusCode = 0;
  double RemainingAmount = 0;

  static constexpr auto kFields = std::tuple{json::Field("StatusCode", &CanPurchaseResult::StatusCode),
                                             json::Field("RemainingAmount", &CanPurchaseResult::RemainingAmount)};
};

/// A payment is refused; `LocalizationMessage` is the text for the player.
struct ORVALIS_API CanPurchaseError {
  std::int32_t StatusCode = 0;
  std::string RawMessage;
  std::string LocalizationMessage;

  static constexpr auto kFields =
      std::tuple{json::Field("StatusCode", &CanPurchaseError::StatusCode),
                 json::Field("RawMessage", &CanPurchaseError::RawMessage),
                 json::Field("LocalizationMessage", &CanPurchaseError::LocalizationMessage)};
};

using CheckCanPurchase = Services::Core::Result<CanPurchaseResult, CanPurchaseError>;

/// Where a purchase asks whether it may be paid. The game installs the answer, normally the anti-addiction module's
/// spending check, so that the purchase side needs no real-name module. Main thread only.
class ORVALIS_API RealNameStateManager final : public Common::Singleton<RealNameStateManager> {
 public:
  using CanPurchaseFunc = std::function<Observable<CheckCanPurchase>(double price)>;

  /// An empty function removes the provider.
  void SetCanPurchaseFunc(CanPurchaseFunc canPurchaseFunc) { _canPurchaseFunc = std::move(canPurchaseFunc); }

  /// The provider's answer, unchanged. Without a provider the payment is allowed with status -1, and the console says
  /// so.
  Observable<CheckCanPurchase> CanPurchase(double price) const;

 private:
  friend Singleton;
  RealNameStateManager() = default;

  CanPurchaseFunc _canPurchaseFunc;
};

}  // namespace Orvalis::RealName
