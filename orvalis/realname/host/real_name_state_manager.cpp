#include "orvalis/realname/host/real_name_state_manager.h"

#include "orvalis/platform/device/console.h"

namespace Orvalis::RealName {

Observable<CheckCanPurchase> RealNameStateManager::CanPurchase(double price) const {
  if (_canPurchaseFunc) return _canPurchaseFunc(price);
  console::Info(
      "This channel has not found any anti-addiction library implementation. If you confirm that this channel wants to "
      "completely remove the anti-addiction logic, please ignore this log.");
  return Observable<CheckCanPurchase>::Just(CheckCanPurchase::Ok({-1, 0}));
}

}  // namespace Orvalis::RealName
