/*
 * Drives the views that reset a password and change an e-mail address, partly through the
 * controller and partly by clicks, against a test backend. Accounts are added to the backend or
 * registered first, then a login or registration sets the state that decides where a view's exit
 * leads. Codes are taken from the backend's inboxes, as a player would read them from a message.
 * The outcome is checked on the screen, in the number of requests sent, and in the backend's own
 * record or by logging in again.
 */
#include "orvalis/accounts/password/account_sdk_controller.h"
#include "tests/accounts/views/views_fixture.h"

namespace Orvalis::Services::Accounts::Sdk::UI::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kPhone = "13800138000";
constexpr const char* kEmail = "ann@example.com";
constexpr const char* kPassword = "secret123";
constexpr const char* kAgree = "AccountsCanvas/UIWindowDialog/DialogContent/Btns/AgreeBtn";
constexpr const char* kCurrentEmail = "ChangeEmailView/EmailLoginRegisteContent/Content/EmailInputField";

using ChangeViews = AccountViewsTest;

TEST_F(ChangeViews, AResetAfterAPhoneRegistrationLeadsBackToTheLoginView) {
  // The task cannot be awaited straight away: it waits for the confirmation dialog. So it is
  // started, a frame shows the dialog, the click agrees, and then the await can finish.
  Task<Outcome> sending = AccountSdkController::SendSmsCode(kPhone);
  core.Frame();
  player.Click(kAgree);
  ASSERT_TRUE(Await(std::move(sending)).Ok);
  const std::string code = core.Backend().Inboxes.Code(kPhone);
  ASSERT_TRUE(Await(AccountSdkController::PhoneRegiste(kPhone, code, kPassword, kPassword)).Ok);
  // Registered is a state of its own, distinct from LoggedIn. The exit below leads to the login
  // view because of it, and not to the information view.
  ASSERT_EQ(sdk->StateManager()->State->Status, LoginStatus::RegisteSuccess);

  Window()->OpenChangePasswordView(kPhone);
  core.Frame();
  // With nobody logged in the account may still be edited, although it was filled in on opening.
  // For a logged-in player the field is read-only, as information_view_test.cpp checks.
  EXPECT_FALSE(At("AccountChangePasswordView/Content/AccountInputField")->GetComponent<ui::InputField>()->IsReadOnly());
  player.Click("AccountChangePasswordView/Title/ExitBtn");
  EXPECT_TRUE(player.Sees("AccountLoginView"));
  EXPECT_FALSE(player.Sees("AccountInformationView"));
}

TEST_F(ChangeViews, TheCurrentAddressShowsForEachUserWhoHasOneAndCannotBeTheNewOne) {
  // Two users, one without an address and one with: the row for the current address must be hidden
  // for the first and filled for the second, in the same window.
  core.Backend().Accounts.Add({.Phone = kPhone}, kPassword);
  core.Backend().Accounts.Add({.Email = kEmail}, "secret456");
  ASSERT_TRUE(Await(AccountSdkController::EmailOrPhoneLogin(kPhone, kPassword)).Ok);
  Window()->OpenChangeEmailView();
  core.Frame();
  EXPECT_FALSE(player.Sees(kCurrentEmail));
  player.Click("ChangeEmailView/Title/ExitBtn");
  EXPECT_TRUE(player.Sees("AccountInformationView"));

  // Logging out first lets the second user in, and the view opened again must show her data and
  // not what it held for the first.
  AccountSdkController::LogoutAll();
  ASSERT_TRUE(Await(AccountSdkController::EmailOrPhoneLogin(kEmail, "secret456")).Ok);
  Window()->OpenChangeEmailView();
  core.Frame();
  EXPECT_EQ(player.Read(kCurrentEmail), kEmail);
  // The new address equals the current one. The refusal comes before any request, so it shows as a
  // toast and the count of sent codes stays at 0.
  player.Fill("ChangeEmailView/EmailLoginRegisteContent/Content/NewEmailInputField", kEmail);
  player.Click("ChangeEmailView/EmailLoginRegisteContent/Content/VerificationCodeContent/SendVerificationCodeBtn");
  core.Frame();
  std::vector<std::string> toasts;
  for (const auto& toast : core->FindComponents<Utils::UI::UITempMsg>()) toasts.push_back(toast->Label()->GetText());
  EXPECT_THAT(toasts, testing::Contains("Enter a different e-mail"));
  EXPECT_EQ(Sent("/UserAuth/SendVerificationCode"), 0u);
  Orvalis::test::Snapshot("same address");
}

TEST_F(ChangeViews, ALoggedInPlayerResetsHerPasswordByClicksAndTheViewFollowsTheLanguage) {
  core.Backend().Accounts.Add({.Phone = kPhone}, kPassword);
  ASSERT_TRUE(Await(AccountSdkController::EmailOrPhoneLogin(kPhone, kPassword)).Ok);
  sdk->ShowAccountData();
  // Two frames pass before the click, so that the information view is up and its buttons can be
  // pressed.
  core.Frames(2);
  player.Click("AccountInformationView/BtnContent/ChangePasswordBtn");
  constexpr const char* kView = "AccountChangePasswordView/";
  const auto at = [&](const char* path) { return std::string(kView) + path; };
  EXPECT_EQ(player.Read(at("Title/Text")), "Reset password");
  // The language changes while the view is open: the title must follow without the view being
  // opened again.
  sdk->SwitchLanguage("Chinese");
  core.Frame();
  EXPECT_EQ(player.Read(at("Title/Text")), "重置密码");
  Orvalis::test::Snapshot("chinese");

  player.Click(at("Content/SendSmsContent/SendSmsBtn"));
  core.Frame();
  player.Click(kAgree);
  // Waits for the request and also for the loading window to go, since that window takes the
  // clicks meant for the view beneath it. Waiting for the request alone could let the next steps
  // run too early.
  core.RunUntil(
      [&] { return Sent("/UserAuth/SendVerificationCode") == 1 && !core->Find("AccountsCanvas/ui_loading"); });
  player.Fill(at("Content/SendSmsContent/SmsInputField"), core.Backend().Inboxes.Code(kPhone));
  player.Fill(at("Content/PasswordContent/PasswordInputField"), "newsecret9");
  player.Fill(at("Content/ConfirmPasswordInputField"), "newsecret9");
  player.Click(at("Content/ConfirmChangePasswordBtn"));
  // A successful reset brings the logged-in player back to her information view, which makes its
  // appearance the sign that the reset is done.
  core.RunUntil([&] { return player.Sees("AccountInformationView"); });
  EXPECT_EQ(Sent("/UserAuth/ResetPasswordByPhone"), 1u);
  EXPECT_FALSE(player.Sees("AccountChangePasswordView"));

  // Logging in anew proves that the backend took the change: the old password must fail and the
  // new one work.
  AccountSdkController::LogoutAll();
  EXPECT_FALSE(Await(AccountSdkController::EmailOrPhoneLogin(kPhone, kPassword)).Ok);
  // The next login is the third of this test. Logins in quick succession are held back without a
  // request, as login_window_test.cpp shows, so time has to pass first.
  core.Advance(6s);
  EXPECT_TRUE(Await(AccountSdkController::EmailOrPhoneLogin(kPhone, "newsecret9")).Ok);
}

TEST_F(ChangeViews, AnAddressIsChangedByClicksWithTheCodeSentToTheNewOne) {
  // The id is kept because the address changes: the record can still be found by it at the end.
  const std::int64_t uid = core.Backend().Accounts.Add({.Email = kEmail}, kPassword);
  ASSERT_TRUE(Await(AccountSdkController::EmailOrPhoneLogin(kEmail, kPassword)).Ok);
  Window()->OpenChangeEmailView();
  core.Frame();
  constexpr const char* kContent = "ChangeEmailView/EmailLoginRegisteContent/Content/";
  const auto at = [&](const char* path) { return std::string(kContent) + path; };
  constexpr const char* kNewEmail = "ann@example.org";
  player.Fill(at("NewEmailInputField"), kNewEmail);
  player.Click(at("VerificationCodeContent/SendVerificationCodeBtn"));
  core.RunUntil(
      [&] { return Sent("/UserAuth/SendVerificationCode") == 1 && !core->Find("AccountsCanvas/ui_loading"); });
  // Read from the inbox of the new address, so the test fails if the code went to the old one.
  player.Fill(at("VerificationCodeContent/VerificationCodeInputField"), core.Backend().Inboxes.Code(kNewEmail));
  player.Fill(at("PasswordInputField"), kPassword);
  Orvalis::test::Snapshot("filled");
  player.Click(at("ChangeEmailBtn"));
  core.RunUntil([&] { return !player.Sees("ChangeEmailView"); });
  // The view closing shows that the flow ended; the backend's record shows that the address really
  // changed.
  EXPECT_EQ(core.Backend().Accounts.Get(uid).Email, kNewEmail);
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::Sdk::UI::test
