// Accounts: the module's start, a guest login, and a phone login in the real login window.
#include <gmock/gmock.h>

#include "orvalis/accounts/sdk/account_sdk.h"
#include "orvalis/accounts/views/account_sdk_ui_facade.h"
#include "orvalis/accounts/views/register.h"
#include "orvalis/platform/device/console.h"
#include "sandbox/player/player.h"
#include "tests/accounts/sdk/account_fixture.h"
#include "tests/support/snapshot.h"
#include "tests/support/test_core.h"

namespace Orvalis::examples {
namespace {

using namespace Services::Accounts;
using CoreKit::Config::UniversalSdkType;

// [bootstrap]
std::shared_ptr<AccountSdk> StartAccounts(std::shared_ptr<Services::Core::OrvalisServiceCore> core) {
  Sdk::UI::RegisterAccountViews();  // Or install views of your own: see AccountViews.
  return AccountSdk::Bootstrap({core, core->GameConfig()});
}
// [/bootstrap]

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

Orvalis::test::CoreOptions Distro() {
  Orvalis::test::CoreOptions options;
  options.Bridge.Distro = std::string(Services::Accounts::test::kAccountsDistro);
  options.Start = false;
  return options;
}

class AccountsGuide : public testing::Test {
 protected:
  AccountsGuide() {
    game.Await(game.Start());
    accounts = StartAccounts(game.SharedCore());
    game.Frame();
  }

  Orvalis::test::TestCore game{Distro()};
  sandbox::Player player{[this] { game.Frame(); }};
  std::shared_ptr<AccountSdk> accounts;
};

TEST_F(AccountsGuide, LogsAGuestIn) {
  const std::optional<std::int64_t> id = game.Await(LogInAsGuest(accounts));
  ASSERT_TRUE(id);
  EXPECT_EQ(accounts->GetUserInfo().Id, *id);
}

TEST_F(AccountsGuide, LogsAPhoneAccountInByClicks) {
  game.Backend().Accounts.Add({.Phone = "13800138000"}, "secret123");
  // [phone]
  Task<LoginGenericResult> login = accounts->Login(UniversalSdkType::Phone).ToTask();  // Opens the login window.
  // [/phone]
  game.Frame();
  const auto at = [](std::string_view path) {
    return Sdk::UI::AccountSdkUIFacade::GetAccountSdkUIFacade()->Object().Find(path);
  };
  player.Fill(at("AccountLoginView/AccountLoginContent/AccountContent/AccountInputField"), "13800138000");
  player.Fill(at("AccountLoginView/AccountLoginContent/PasswordContent/PasswordInputField"), "secret123");
  Orvalis::test::Snapshot("login");
  player.Click(at("AccountLoginView/AccountLoginContent/LoginBtn"));
  EXPECT_TRUE(game.Await(std::move(login)).IsOk());
  EXPECT_FALSE(player.Sees("AccountLoginView"));
}

}  // namespace
}  // namespace Orvalis::examples
