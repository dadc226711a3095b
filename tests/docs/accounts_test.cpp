#include "docs/examples/accounts.h"

#include <gmock/gmock.h>

#include "orvalis/accounts/views/account_sdk_ui_facade.h"
#include "sandbox/player/player.h"
#include "tests/accounts/sdk/account_fixture.h"
#include "tests/support/snapshot.h"
#include "tests/support/test_core.h"

namespace Orvalis::examples {
namespace {

using namespace Services::Accounts;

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
  Task<LoginGenericResult> login = LogInByPhone(accounts);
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
