/*
 * Runs the accounts guide against a test core with a simulated backend. The core is started first,
 * the accounts are started on it, and a frame then lets the screens settle before anything is
 * clicked. A login is a task that stays open while the player fills in fields and presses buttons,
 * and it is awaited only after the last click. The sign-up test goes from the login window through
 * two steps and back, with that one task still waiting.
 */
#include "docs/examples/accounts.h"

#include <gmock/gmock.h>

#include "orvalis/accounts/views/account_sdk_ui_facade.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "sandbox/player/player.h"
#include "tests/accounts/sdk/account_fixture.h"
#include "tests/support/snapshot.h"
#include "tests/support/test_core.h"

namespace Orvalis::examples {
namespace {

using namespace Services::Accounts;
using CoreKit::Config::UniversalSdkType;

/// A password grant that leaves its kinds out, and so takes e-mail accounts alone.
constexpr std::string_view kEmailOnlyDistro = R"({"id": "demo", "name": "Demo", "version": "1.4.0",
  "distro": {"id": "store", "name": "Store", "grantTypes": [{"type": "Guest"}, {"type": "Password"}]}})";

// Start is off so that a test can await the start itself, and the accounts are not set up on a
// core that is still starting.
Orvalis::test::CoreOptions Distro(std::string_view distro = Services::Accounts::test::kAccountsDistro) {
  Orvalis::test::CoreOptions options;
  options.Bridge.Distro = std::string(distro);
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

  // Comes before the player and the accounts, which both rely on it, and so is destroyed after
  // them.
  Orvalis::test::TestCore game{Distro()};
  sandbox::Player player{[this] { game.Frame(); }};
  std::shared_ptr<AccountSdk> accounts;
};

TEST_F(AccountsGuide, LogsAGuestIn) {
  const std::optional<std::int64_t> id = game.Await(LogInAsGuest(accounts));
  // Stops the test if no id came back, since the next line reads the value out of the optional.
  ASSERT_TRUE(id);
  EXPECT_EQ(accounts->GetUserInfo().Id, *id);
}

TEST_F(AccountsGuide, LogsAPhoneAccountInByClicks) {
  // The account has to exist on the backend beforehand, as this flow only logs in and does not
  // sign up.
  game.Backend().Accounts.Add({.Phone = "13800138000"}, "secret123");
  // Starts the login without awaiting it. Awaiting here would hang, because the task ends only
  // after the clicks below.
  Task<LoginGenericResult> login = LogInByPhone(accounts);
  game.Frame();
  // Looks a path up below the facade's own object when it is called, so it must not be used before
  // the login window is open.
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

TEST(AccountsSignUpGuide, SignsAPhoneUpByClicksWhereTheFileAllowedOnlyEMail) {
  constexpr const char* kPhone = "13800138000";
  constexpr const char* kPassword = "secret123";
  const std::string step1 = "PhoneRegisteView/TwoStepRegiste/Step1/", step2 = "PhoneRegisteView/TwoStepRegiste/Step2/";
  // Built in the test and not by the fixture, because this core needs the other distro and the
  // accounts are started with sign-up.
  Orvalis::test::TestCore game{Distro(kEmailOnlyDistro)};
  game.Await(game.Start());
  const std::shared_ptr<AccountSdk> accounts = StartAccountsWithSignUp(game.SharedCore());
  game.Frame();
  sandbox::Player player{[&] { game.Frame(); }};

  Task<LoginGenericResult> login = accounts->Login(UniversalSdkType::Phone).ToTask();
  game.Frame();
  // Phone was asked for, so the e-mail screen must stay away although the distro by itself takes
  // e-mail accounts alone.
  EXPECT_FALSE(player.Sees("EmailLoginRegisteView"));
  player.Click("AccountLoginView/AccountLoginContent/SundryContent/GotoPhoneRegisteViewBtn");
  player.Fill(step1 + "PhoneNumberInputField", kPhone);
  player.Click(step1 + "SendSmsBtn");
  player.Click("AccountsCanvas/UIWindowDialog/DialogContent/Btns/AgreeBtn");  // The number is right.
  // The code is on its way once the button counts down, and the field can be filled once the loading window is gone.
  const Handle<ui::Button> send =
      Engine::Current().Find("AccountsCanvas/LoginWindow/" + step1 + "SendSmsBtn")->GetComponent<ui::Button>();
  // The handle was fetched while the button was there, so the condition only reads its state as
  // frames go by.
  game.RunUntil([&] { return !send->IsInteractable() && player.CanClick(step1 + "SmsInputField"); });
  // One request proves that the click and its confirmation together sent a single code.
  EXPECT_EQ(game.Server().Requests("/UserAuth/SendVerificationCode").size(), 1);
  // The code is read from the backend's inbox for that number, so it is the one really sent and
  // not a fixed value.
  player.Fill(step1 + "SmsInputField", game.Backend().Inboxes.Code(kPhone));
  player.Click(step1 + "ConfirmSmsBtn");
  // The second step appears only after the server has accepted the code, so frames are run until
  // its button can be seen.
  game.RunUntil([&] { return player.Sees(step2 + "SetPasswordBtn"); });
  player.Fill(step2 + "PasswordInputField", kPassword);
  player.Fill(step2 + "ConfirmPasswordInputField", kPassword);
  player.Click(step2 + "SetPasswordBtn");
  game.RunUntil([&] { return player.Sees("AccountLoginView"); });
  // Looks at the backend itself, since the window going back to the login does not prove that the
  // account was stored.
  EXPECT_TRUE(game.Backend().Accounts.Find(kPhone));

  // Back at the login, with the new number in the account field.
  player.Fill("AccountLoginView/AccountLoginContent/PasswordContent/PasswordInputField", kPassword);
  player.Click("AccountLoginView/AccountLoginContent/LoginBtn");
  // This is the task started before the sign-up, which shows that going through the other windows
  // did not end it.
  EXPECT_TRUE(game.Await(std::move(login)).IsOk());
}

}  // namespace
}  // namespace Orvalis::examples
