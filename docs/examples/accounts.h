// Accounts: the module's start, with sign-up, a guest login, and a phone login in the login window.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "orvalis/accounts/sdk/account_sdk.h"
#include "orvalis/base/async/task.h"
#include "orvalis/service_core/service_core.h"

namespace Orvalis::examples {

/// Once the service core has started, on the main thread.
std::shared_ptr<Services::Accounts::AccountSdk> StartAccounts(std::shared_ptr<Services::Core::OrvalisServiceCore> core);

/// The same, with sign-up and login by phone and by e-mail, for a distribution that has a password grant.
std::shared_ptr<Services::Accounts::AccountSdk> StartAccountsWithSignUp(
    std::shared_ptr<Services::Core::OrvalisServiceCore> core);

Task<std::optional<std::int64_t>> LogInAsGuest(std::shared_ptr<Services::Accounts::AccountSdk> accounts);

/// Completes when the player has logged in through the window, or given up.
Task<Services::Accounts::LoginGenericResult> LogInByPhone(std::shared_ptr<Services::Accounts::AccountSdk> accounts);

}  // namespace Orvalis::examples
