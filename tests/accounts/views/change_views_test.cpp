#include "orvalis/accounts/password/account_sdk_controller.h"
#include "tests/accounts/views/views_fixture.h"

namespace Orvalis::Services::Accounts::Sdk::UI::test {
namespace {

constexpr const char* kPhone = "13800138000";
constexpr const char* kEmail = "ann@example.com";
constexpr const char* kPassword = "secret123";
constexpr const char* kAgree = "AccountsCanvas/UIWindowDialog/DialogContent/Btns/AgreeBtn";
constexpr const char* kCurrentEmail = "ChangeEmailView/EmailLoginRegisteContent/Content/EmailInputField";

using ChangeViews = AccountViewsTest;

TEST_F(ChangeViews, AResetAfterAPhoneRegistrationLeadsBackToTheLoginView) {
  Task<Outcome> sending = AccountSdkController::SendSmsCode(kPhone);
  core.Frame();
  player.Click(kAgree);
  ASSERT_TRUE(Await(std::move(sending)).Ok);
  const std::string code = core.Backend().Inboxes.Code(kPhone);
  ASSERT_TRUE(Await(AccountSdkController::PhoneRegiste(kPhone, code, kPassword, kPassword)).Ok);
  ASSERT_EQ(sdk->StateManager()->State->Status, LoginStatus::RegisteSuccess);

  Window()->OpenChangePasswordView(kPhone);
  core.Frame();
  EXPECT_FALSE(At("AccountChangePasswordView/Content/AccountInputField")->GetComponent<ui::InputField>()->IsReadOnly());
  player.Click("AccountChangePasswordView/Title/ExitBtn");
  EXPECT_TRUE(player.Sees("AccountLoginView"));
  EXPECT_FALSE(player.Sees("AccountInformationView"));
}

TEST_F(ChangeViews, TheCurrentAddressShowsForEachUserWhoHasOneAndCannotBeTheNewOne) {
  core.Backend().Accounts.Add({.Phone = kPhone}, kPassword);
  core.Backend().Accounts.Add({.Email = kEmail}, "secret456");
  ASSERT_TRUE(Await(AccountSdkController::EmailOrPhoneLogin(kPhone, kPassword)).Ok);
  Window()->OpenChangeEmailView();
  core.Frame();
  EXPECT_FALSE(player.Sees(kCurrentEmail));
  player.Click("ChangeEmailView/Title/ExitBtn");
  EXPECT_TRUE(player.Sees("AccountInformationView"));

  AccountSdkController::LogoutAll();
  ASSERT_TRUE(Await(AccountSdkController::EmailOrPhoneLogin(kEmail, "secret456")).Ok);
  Window()->OpenChangeEmailView();
  core.Frame();
  EXPECT_EQ(player.Read(kCurrentEmail), kEmail);
  player.Fill("ChangeEmailView/EmailLoginRegisteContent/Content/NewEmailInputField", kEmail);
  player.Click("ChangeEmailView/EmailLoginRegisteContent/Content/VerificationCodeContent/SendVerificationCodeBtn");
  core.Frame();
  std::vector<std::string> toasts;
  for (const auto& toast : core->FindComponents<Utils::UI::UITempMsg>()) toasts.push_back(toast->Label()->GetText());
  EXPECT_THAT(toasts, testing::Contains("Enter a different e-mail"));
  EXPECT_EQ(Sent("/UserAuth/SendVerificationCode"), 0u);
  Orvalis::test::Snapshot("same address");
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::Sdk::UI::test
