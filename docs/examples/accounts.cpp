// Accounts: the module's start, with sign-up, a guest login, and a phone login in the real login window.
#include "docs/examples/accounts.h"

#include "orvalis/accounts/register.h"
#include "orvalis/accounts/sdk/account_sdk_config.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::examples {

using namespace Services::Accounts;
using CoreKit::Config::UniversalSdkType;

// [bootstrap]
std::shared_ptr<AccountSdk> StartAccounts(std::shared_ptr<Services::Core::OrvalisServiceCore> core) {
  RegisterAccounts();  // The login window, unless the game installed views of its own (AccountViews).
  return AccountSdk::Bootstrap({core, core->GameConfig()});
}
// [/bootstrap]

// [sign-up]
std::shared_ptr<AccountSdk> StartAccountsWithSignUp(std::shared_ptr<Services::Core::OrvalisServiceCore> core) {
  RegisterAccounts();
  // Rewrites the distribution's password grant before the bootstrap reads it.
  const auto config = AccountSdkConfigBuilder::Build(core->GameConfig(), [](AccountSdkConfigBuilder& rules) {
    rules.UsePasswordAuthAccountType(AccountSdkConfigBuilder::PasswordAuthAccountType::PhoneAndEmail);
  });
  return AccountSdk::Bootstrap({core, config});
}
// [/sign-up]

// [guest]
/// The signed-in user's id, or none with the reason in the log.
Task<std::optional<std::int64_t>> LogInAsGuest(std::shared_ptr<AccountSdk> accounts) {
  const LoginGenericResult result = co_await accounts->Login(UniversalSdkType::Guest);
  if (!result.IsOk()) {
    console::Warning("Guest login failed: " + result.Error().ToString());  // The kind and cause; never a token.
    co_return std::nullopt;
  }
  co_return result.Unwrap()->User.Id;
}
// [/guest]

Task<LoginGenericResult> LogInByPhone(std::shared_ptr<AccountSdk> accounts) {
  // [phone]
  Task<LoginGenericResult> login = accounts->Login(UniversalSdkType::Phone).ToTask();  // Opens the login window.
  // [/phone]
  return login;
}

}  // namespace Orvalis::examples
