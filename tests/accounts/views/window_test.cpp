/*
 * Tests the login window under rules that demand a phone number and switch off the cloud-save
 * button. One test takes an e-mail user through login, the binding dialog and the phone
 * verification, and shows that the login task stays open until the phone is bound. The other works
 * on the window without logging in: its corner buttons, pages that replace each other, the Back
 * event and actions that wait for focus.
 */
#include "orvalis/accounts/sdk/account_sdk.h"
#include "orvalis/accounts/state/sdk_events.h"
#include "orvalis/accounts/ui_hooks/common_ui_util.h"
#include "orvalis/accounts/views/account_information_view.h"
#include "orvalis/accounts/views/internal/phone_views.h"
#include "orvalis/view_kit/account_kit.h"
#include "tests/accounts/views/views_fixture.h"

namespace Orvalis::Services::Accounts::Sdk::UI::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kEmail = "ann@example.com";
constexpr const char* kPhone = "13900139000";
constexpr const char* kPassword = "secret123";
constexpr const char* kDialog = "AccountsCanvas/UIWindowDialog/DialogContent/";
constexpr const char* kVerify = "CommonPhoneVerifyView/Content/";

std::string Dialog(const char* path) { return std::string(kDialog) + path; }
std::string Verify(const char* path) { return std::string(kVerify) + path; }

/// Accounts must have a phone, and the cloud-save button is not shown.
constexpr std::string_view kPhoneRequired = R"({
  "id": "demo", "name": "Demo", "version": "1.4.0",
  "distro": {"id": "store", "name": "Store", "showPrivacyPolicy": 1,
    "grantTypes": [{"type": "Password", "allowLogin": 2, "allowRegister": {"accountType": 2}}],
    "profiles": {"phone": {"editable": 1, "required": true}, "password": {"editable": 1}},
    "additionalRules": {"showCloudInfoButton": false}}})";

class WindowRules : public AccountViewsTest {
 protected:
  // The base class boots the SDK in its constructor, so the rules are handed over here; when a
  // test body starts they are already in force.
  WindowRules() : AccountViewsTest(kPhoneRequired) {}
};

TEST_F(WindowRules, AnEmailUserBindsAPhoneBeforeHerLoginIsReported) {
  // The account has an e-mail address and no phone, which is what the required phone profile
  // objects to at login.
  core.Backend().Accounts.Add({.Email = kEmail}, kPassword);
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Email).ToTask();
  core.Frame();
  EXPECT_FALSE(player.Sees("AccountsCanvas/LoginWindow/CloudSaveInfoBtn"));
  player.Fill("AccountLoginView/AccountLoginContent/AccountContent/AccountInputField", kEmail);
  player.Fill("AccountLoginView/AccountLoginContent/PasswordContent/PasswordInputField", kPassword);
  player.Click("AccountLoginView/AccountLoginContent/LoginBtn");
  core.RunUntil([&] { return player.Sees(Dialog("Btns/AgreeBtn")); });
  Orvalis::test::Snapshot("guide");
  player.Click(Dialog("Btns/AgreeBtn"));

  // The verification is dressed for binding, and names the account.
  EXPECT_TRUE(player.Sees("CommonPhoneVerifyView/Title/BindPhoneImage"));
  EXPECT_EQ(player.Read("CommonPhoneVerifyView/Title/Text"), "Link a phone");
  EXPECT_EQ(player.Read(Verify("GuideText")),
            std::string("Once linked, the phone number signs you in too. Your account is: ") + kEmail);
  // The password was right, but the task must stay open until the phone is bound.
  EXPECT_FALSE(login.IsDone());

  player.Fill(Verify("PhoneNumberInputField"), kPhone);
  player.Click(Verify("SmsContent/SendSmsBtn"));
  // This is the same dialog node as for the guide, now asking before the code is sent.
  player.Click(Dialog("Btns/AgreeBtn"));
  // Waits for the loading overlay to go as well, since the request's arrival alone says nothing of
  // its answer, and the inbox and the view are used right after.
  core.RunUntil(
      [&] { return Sent("/UserAuth/SendVerificationCode") == 1 && !core->Find("AccountsCanvas/ui_loading"); });
  player.Fill(Verify("SmsContent/SmsInputField"), core.Backend().Inboxes.Code(kPhone));
  player.Fill(Verify("PasswordInputField"), kPassword);
  player.Click(Verify("VerifySmsCodeBtn"));
  const LoginGenericResult result = Await(std::move(login));
  EXPECT_TRUE(result.IsOk());
  EXPECT_FALSE(player.Sees("CommonPhoneVerifyView"));
  EXPECT_EQ(Sent("/UserProfile/UpdatePasswordAuthInfo"), 1u);
}

TEST_F(WindowRules, TheCornerButtonsFollowTheRulesAndBackHidesTheTopView) {
  const auto window = Window();
  EXPECT_FALSE(window->CloudSaveInfoBtn()->Object().IsActive());
  EXPECT_TRUE(window->AccountInformationBtn()->Object().IsActive());
  // Asked with false, the window's answer follows the information button here: true now, and false
  // once the corner is hidden.
  EXPECT_TRUE(window->GetAccountisActiveAndEnabled(false));
  EXPECT_FALSE(window->GetAccountisActiveAndEnabled(true));
  sdk->HideUIRightBottom();
  EXPECT_FALSE(window->GetAccountisActiveAndEnabled(false));
  sdk->ShowUIRightBottom();
  // Showing the corner again must not bring back a button that the rules switched off.
  EXPECT_FALSE(window->CloudSaveInfoBtn()->Object().IsActive());
  EXPECT_TRUE(window->AccountInformationBtn()->Object().IsActive());

  // The information button opens the page; the cloud-save page then takes its place, and Back closes it.
  player.Click(Handle(&window->AccountInformationBtn()->Object()));
  EXPECT_TRUE(player.Sees("AccountInformationView"));
  sdk->ShowCloudSaveInfo();
  core.Frame();
  EXPECT_FALSE(player.Sees("AccountInformationView"));
  EXPECT_TRUE(Utils::UI::ViewManager::RunNavigationEvent(Utils::UI::NavigationEvent::Back));
  EXPECT_FALSE(player.Sees("CloudSaveInfoView"));
  EXPECT_FALSE(window->GetAccountisActiveAndEnabled(true));

  // Focus actions wait for the next regain of focus, and run once.
  std::vector<int> ran;
  Utils::CommonUiUtil::AddFocusCheckAction([&] { ran.push_back(1); });
  Utils::CommonUiUtil::AddFocusCheckAction([&] { ran.push_back(2); });
  core->SetFocused(false);
  EXPECT_TRUE(ran.empty());
  core->SetFocused(true);
  // Added after focus came back, so the loss of focus that follows must leave it waiting: the list
  // ends as 1, 2, in the order of adding.
  Utils::CommonUiUtil::AddFocusCheckAction([&] { ran.push_back(3); });
  core->SetFocused(false);
  EXPECT_THAT(ran, testing::ElementsAre(1, 2));
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::Sdk::UI::test
