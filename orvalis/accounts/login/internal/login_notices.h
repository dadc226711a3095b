#pragma once

#include <string>

#include "orvalis/accounts/state/results.h"
#include "orvalis/accounts/ui_hooks/notices.h"

namespace Orvalis::Services::Accounts {

struct GenericLoginResultExtensions {
  /// Tells the player how a login went. Most results are a toast. A ban is a dialog, as is the offer to reactivate an
  /// account that awaits deletion, and an `account` that is not registered. Main thread only.
  static Outcome ShowUINotification(const LoginGenericResult& result, const std::string& account = {});
};

namespace phrases {
inline constexpr Phrase kLoginFailed{"cloudsave/login_error", "登录失败"};
}

}  // namespace Orvalis::Services::Accounts
