/*
 * Plays a person through the phone views against the sandbox backend, and checks what the screen
 * shows, what the backend was asked and what the caller of the login gets. The first test is one
 * unbroken story of consent, code, password and login, whose steps build on the state left by the
 * steps before them. The second holds the verify view itself, to watch the handlers it calls and
 * what hiding it clears.
 */
#include "orvalis/accounts/views/internal/phone_views.h"

#include "orvalis/platform/device/screen.h"
#include "tests/accounts/views/views_fixture.h"

namespace Orvalis::Services::Accounts::Sdk::UI::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kPhone = "13800138000";
constexpr const char* kPassword = "secret123";
constexpr const char* kStep1 = "PhoneRegisteView/TwoStepRegiste/Step1/";
constexpr const char* kStep2 = "PhoneRegisteView/TwoStepRegiste/Step2/";
constexpr const char* kAgree = "AccountsCanvas/UIWindowDialog/DialogContent/Btns/AgreeBtn";

std::string Step1(const char* path) { return std::string(kStep1) + path; }
std::string Step2(const char* path) { return std::string(kStep2) + path; }

using PhoneViews = AccountViewsTest;

TEST_F(PhoneViews, RegistersByClicksAndThenLogsInWithTheNewNumber) {
  sdk->SwitchLanguage("ChineseTraditional");
  // The task stays open while the player registers and is awaited in the last line, so registering
  // must not end it.
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Phone).ToTask();
  core.Frame();
  player.Click("AccountLoginView/AccountLoginContent/SundryContent/GotoPhoneRegisteViewBtn");
  EXPECT_TRUE(player.Sees("PhoneRegisteView"));
  EXPECT_FALSE(player.Sees("AccountLoginView"));
  // One digit too many goes in: "138001380009" must read back as its first eleven digits.
  player.Fill(At(Step1("PhoneNumberInputField")), std::string(kPhone) + "9");
  EXPECT_EQ(player.Read(At(Step1("PhoneNumberInputField"))), kPhone);

  // Without consent nothing is sent.
  player.Click(At(Step1("SendSmsBtn")));
  // The two seconds give a request sent by mistake time to arrive; a count taken right after the
  // click could be zero too early.
  core.Advance(2s);
  EXPECT_EQ(Sent("/UserAuth/SendVerificationCode"), 0u);
  EXPECT_TRUE(player.Sees(At(Step1("PrivacyTog/Background_Red"))));

  player.Click(At(Step1("PrivacyTog")));
  player.Click(At(Step1("SendSmsBtn")));
  EXPECT_EQ(player.Read("AccountsCanvas/UIWindowDialog/DialogContent/Content"),
            std::string("我們將發送驗證碼簡訊到這個號碼 +86 ") + kPhone);
  Orvalis::test::Snapshot("number");
  player.Click(kAgree);
  // Waits for the send button to go dead, which spares the test a guess at how long the request
  // takes.
  core.RunUntil([&] { return !At(Step1("SendSmsBtn"))->GetComponent<ui::Button>()->IsInteractable(); });
  EXPECT_EQ(Sent("/UserAuth/SendVerificationCode"), 1u);
  core.Frame();

  // Every view with a send button counts down, shown or not.
  const auto caption = [&](const std::string& button) {
    // Looks among inactive nodes too, since captions are also read from views other than the one
    // on screen.
    return At(button)->GetComponentInChildren<ui::Text>(Inactive::Include)->GetText();
  };
  EXPECT_EQ(caption(Step1("SendSmsBtn")), "(60)秒後重新獲取");
  for (const char* button : {"CommonPhoneVerifyView/Content/SmsContent/SendSmsBtn",
                             "AccountChangePasswordView/Content/SendSmsContent/SendSmsBtn",
                             "ChangeEmailView/EmailLoginRegisteContent/Content/VerificationCodeContent/"
                             "SendVerificationCodeBtn"}) {
    SCOPED_TRACE(button);
    EXPECT_EQ(caption(button), "(60)秒後重新獲取");
    EXPECT_FALSE(At(button)->GetComponent<ui::Button>()->IsInteractable());
  }
  core.Advance(1s);
  EXPECT_EQ(player.Read(At(Step1("SendSmsBtn"))), "(59)秒後重新獲取");
  EXPECT_EQ(player.Read(At(Step1("StepText"))), "1.輸入手機號>2.輸入驗證碼>3.設定密碼");

  // The code comes from the sandbox's inbox for this number. The extra 7 must be cut off, as the
  // extra digit of the number was.
  const std::string code = core.Backend().Inboxes.Code(kPhone);
  player.Fill(At(Step1("SmsInputField")), code + "7");
  EXPECT_EQ(player.Read(At(Step1("SmsInputField"))), code);
  Orvalis::test::Snapshot("code");
  player.Click(At(Step1("ConfirmSmsBtn")));
  core.RunUntil([&] { return player.Sees(At(Step2("SetPasswordBtn"))); });
  EXPECT_EQ(Sent("/UserAuth/ValidateVerificationCode"), 1u);

  player.Fill(At(Step2("PasswordInputField")), kPassword);
  player.Fill(At(Step2("ConfirmPasswordInputField")), kPassword);
  Orvalis::test::Snapshot("password");
  player.Click(At(Step2("SetPasswordBtn")));
  core.RunUntil([&] { return player.Sees("AccountLoginView"); });
  EXPECT_EQ(Sent("/UserAuth/RegisterByPhone"), 1u);
  EXPECT_FALSE(player.Sees("PhoneRegisteView"));
  // The new number is the newest used account, which the empty account field takes.
  EXPECT_EQ(player.Read("AccountLoginView/AccountLoginContent/AccountContent/AccountInputField"), kPhone);

  // One second went by above, so sixty more bring the countdown past its end and the caption loses
  // its number. Step 1 is hidden by now, hence the caption helper instead of the player.
  core.Advance(60s);
  EXPECT_EQ(caption(Step1("SendSmsBtn")), "獲取驗證碼");
  player.Fill("AccountLoginView/AccountLoginContent/PasswordContent/PasswordInputField", kPassword);
  player.Click("AccountLoginView/AccountLoginContent/PrivacyTog");
  player.Click("AccountLoginView/AccountLoginContent/LoginBtn");
  EXPECT_TRUE(Await(std::move(login)).IsOk());
}

TEST_F(PhoneViews, TheVerifyViewHandsOverWhatWasTypedAndRunsItsCallbackOnceOnHiding) {
  const auto verify = Window()->PhoneVerifyView();
  int hidden = 0;
  std::vector<std::string> typed;
  verify->AfterHideView += [&] { ++hidden; };
  verify->VerifyPhoneResult += [&](bool ok, const std::string& phone, const std::string& password,
                                   const std::string& code) { typed = {ok ? "ok" : "no", phone, password, code}; };
  verify->SetTitleGa(verify->BindPhoneImageGa());
  verify->SetTitleText("Link a phone").SetGuideText("Your account: <color=#ffc952>ann@example.com</color>");
  verify->ShowView();
  core.Device().SetScreen({720, 1280, ScreenOrientation::Portrait, {0, 0, 720, 1280}});
  core.Frame();
  player.Fill("CommonPhoneVerifyView/Content/PhoneNumberInputField", "13900139000");
  player.Fill("CommonPhoneVerifyView/Content/SmsContent/SmsInputField", "123456");
  player.Fill("CommonPhoneVerifyView/Content/PasswordInputField", kPassword);
  EXPECT_TRUE(player.Sees("CommonPhoneVerifyView/Title/BindPhoneImage"));
  EXPECT_FALSE(player.Sees("CommonPhoneVerifyView/Title/ChangePhoneImage"));
  Orvalis::test::Snapshot("bind");
  player.Click("CommonPhoneVerifyView/Content/VerifySmsCodeBtn");
  // No code was sent to this number, yet the view reports ok with "123456": it passes on what was
  // typed and leaves the checking to its handler.
  EXPECT_THAT(typed, testing::ElementsAre("ok", "13900139000", kPassword, "123456"));

  verify->HideView();
  // Hiding a hidden view must not call the handler again, so the count stays at one. The result
  // handlers and the typed number are gone as well, and the next user of the view inherits
  // neither.
  verify->HideView();
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(verify->VerifyPhoneResult.HasHandlers());
  EXPECT_EQ(At("CommonPhoneVerifyView/Content/PhoneNumberInputField")->GetComponent<ui::InputField>()->GetText(), "");
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::Sdk::UI::test
