/*
 * Plays the account page through the interface: its explanations and language, two changes that
 * are abandoned, a new e-mail address, a password reset, and signing out and in by either name.
 * Each step starts on the view that the one before it left, so the steps cannot be reordered. The
 * phone number and the new address are fixed at the start and compared with what later views show.
 * Codes are read from the backend's inboxes, and the clock is skipped ahead of each request for
 * one. `kFirstPassword` is used up to the reset and `kSecondPassword` after it.
 */
#include <fmt/core.h>

#include <random>

#include "orvalis/base/text/format.h"
#include "orvalis/launcher/sdk/orvalis_sdk.h"
#include "orvalis/launcher/sdk/orvalis_service.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "sample/game/words.h"
#include "sample/tour/accounts.h"
#include "sample/tour/chapters.h"

namespace Orvalis::sample {
namespace {

constexpr const char* kTitle = "AccountInformationView/EmailLoginRegisteContent/ExplainContent/Title/Text";
constexpr const char* kDropdown = "AccountLoginView/AccountLoginContent/AccountContent/AccountDropdown";

std::string Page(std::string_view path) { return "AccountInformationView/" + std::string(path); }
std::string Reset(std::string_view path) { return "AccountChangePasswordView/Content/" + std::string(path); }
std::string NewMail(std::string_view path) {
  return "ChangeEmailView/EmailLoginRegisteContent/Content/" + std::string(path);
}

// Draws names until the backend knows no account by one. The backend keeps its accounts from run
// to run, so a fixed address would be taken the second time. The number is padded to six digits:
// 42 gives "moon000042".
std::string UnusedAddress(const Tour& tour) {
  std::mt19937 random{std::random_device{}()};
  for (;;) {
    const std::string address =
        fmt::format("moon{:06}@orvalis.test", std::uniform_int_distribution(0, 999'999)(random));
    if (!tour.Backend().Accounts.Find(address)) return address;
  }
}

/// The account module's, as the SDK chose it at the start.
std::string LanguageOfDevice() {
  // Traditional Chinese keeps its name, the two other Chinese names become "Chinese", and
  // everything else, Vietnamese included, becomes "English".
  std::string system = device::SystemLanguage();
  if (system == "ChineseTraditional") return system;
  return system == "Chinese" || system == "ChineseSimplified" ? "Chinese" : "English";
}

}  // namespace

void WaitForCountdown(Tour& tour, const std::string& sendButton) {
  // The disabled button is taken as the sign that the request went through. It is looked up again
  // at each check, so no pointer to it is held between them. Callers wait here before they read
  // the inbox, so that they do not look for a code too early.
  tour.WaitUntil([&] { return !Engine::Current().Find(sendButton)->GetComponent<ui::Button>()->IsInteractable(); },
                 "the code is sent and the button counts down");
}

void SignInWithPassword(Tour& tour, const std::string& account, const char* password) {
  tour.Fill(LoginView("PasswordContent/PasswordInputField"), password);
  tour.Click(LoginView("PrivacyTog"));
  tour.Click(LoginView("LoginBtn"));
  tour.WaitFor("Notices/Panel/List");
  // The expected text goes through `Translate`, so the check follows the language in use.
  tour.ExpectText("Notices/Panel/Player", text::Format(Translate("Signed in as {0}"), account));
}

void TourAccountPage(Tour& tour) {
  const auto accounts = OrvalisSDK::Instance().Service()->Accounts();
  // Read before any step runs, because later steps sign the player out and still need it.
  const std::string phone = accounts->GetUserInfo().Phone.value_or("");
  const std::string address = UnusedAddress(tour);

  tour.Step("Open the account page", [&] {
    tour.Click("Notices/Panel/Footer/Account");
    tour.WaitFor(Page("BtnContent/LogOutBtn"));
    tour.ExpectText(Page("EmailLoginRegisteContent/PhoneNumberContent/PhoneNumberInputField"), phone);
    tour.Expect(!tour.Sees(Page("EmailLoginRegisteContent/EmailContent")), "there is no e-mail row yet");
  });
  const std::string explanation = Page("EmailLoginRegisteContent/ExplainContent/Explain");
  tour.Step("Hold an info icon to learn what a value is", [&] {
    // The finger stays down when this step ends and is lifted at the start of the next, so the
    // explanation is still open in between.
    tour.Hold(Page("EmailLoginRegisteContent/PhoneNumberContent/PhoneNumberInputField/InfoBtn"));
    tour.WaitFor(explanation);
  });
  // Shared by the next two steps: the first stores the title before it switches, and the second
  // waits until the same title is back.
  std::string title;
  tour.Step("Change the language on the page", [&] {
    tour.Release();
    tour.Expect(!tour.Sees(explanation), "the explanation goes with the finger");
    title = tour.Read(kTitle);
    // This has to differ from the current language, or the title would never change and the wait
    // below would fail. An English device goes to Chinese, any other to English.
    accounts->SwitchLanguage(LanguageOfDevice() == "English" ? "Chinese" : "English");
    tour.WaitUntil([&] { return tour.Read(kTitle) != title; }, "the page follows the language");
  });
  tour.Step("Change it back", [&] {
    accounts->SwitchLanguage(LanguageOfDevice());
    tour.WaitUntil([&] { return tour.Read(kTitle) == title; }, "the page follows the language");
  });
  tour.Step("Leave the password reset by the back key", [&] {
    tour.Click(Page("BtnContent/ChangePasswordBtn"));
    tour.WaitFor(Reset("ConfirmChangePasswordBtn"));
    // The key must close the reset alone and leave the page beneath it open; the two checks cover
    // one half each.
    tour.Press(ui::Key::Back);
    tour.Expect(!tour.Sees("AccountChangePasswordView"), "the reset has closed");
    tour.Expect(tour.CanClick(Page("BtnContent/ChangeEmailBtn")), "the page is back");
  });
  tour.Step("Leave the e-mail change by its back button", [&] {
    tour.Click(Page("BtnContent/ChangeEmailBtn"));
    tour.WaitFor(NewMail("ChangeEmailBtn"));
    // The account has no e-mail address so far, so the view has no current one to show.
    tour.Expect(!tour.Sees(NewMail("EmailInputField")), "no current address is shown");
    tour.Click("ChangeEmailView/Title/ExitBtn");
    tour.Expect(tour.CanClick(Page("BtnContent/ChangeEmailBtn")), "the page is back");
  });
  tour.Step("Give an e-mail address", [&] {
    tour.Click(Page("BtnContent/ChangeEmailBtn"));
    tour.Fill(NewMail("NewEmailInputField"), address);
    tour.Skip(kCodeInterval);
    tour.Click(NewMail("VerificationCodeContent/SendVerificationCodeBtn"));
    WaitForCountdown(tour, NewMail("VerificationCodeContent/SendVerificationCodeBtn"));
    tour.Fill(NewMail("VerificationCodeContent/VerificationCodeInputField"), tour.Backend().Inboxes.Code(address));
    // The next step signs in with this same password, by the new address.
    tour.Fill(NewMail("PasswordInputField"), kFirstPassword);
    tour.Click(NewMail("ChangeEmailBtn"));
    // The step ends with the dialog still open. The next one agrees to it, and that is what signs
    // the player out.
    tour.WaitFor(kAgreeButton);
  });
  tour.Step("Sign in again by e-mail", [&] {
    tour.Click(kAgreeButton);
    tour.WaitUntil([&] { return !tour.Sees("Notices/Panel"); }, "the change signs the player out");
    tour.Click("Form/Ways/Account");
    tour.WaitFor(LoginView("LoginBtn"));
    // The field comes filled with the phone number, the name used last; the new address then
    // replaces it.
    tour.ExpectText(LoginView("AccountContent/AccountInputField"), phone);
    tour.Fill(LoginView("AccountContent/AccountInputField"), address);
    SignInWithPassword(tour, address, kFirstPassword);
  });
  tour.Step("Reset the password by a code", [&] {
    tour.Click("Notices/Panel/Footer/Account");
    tour.WaitFor(Page("BtnContent/ChangePasswordBtn"));
    tour.ExpectText(Page("EmailLoginRegisteContent/EmailContent/EmailInputField"), address);
    tour.Click(Page("BtnContent/ChangePasswordBtn"));
    tour.WaitFor(Reset("ConfirmChangePasswordBtn"));
    // Signed in by e-mail, the player still gets the code on the phone.
    tour.ExpectText(Reset("AccountInputField"), phone);
    tour.Skip(kCodeInterval);
    tour.Click(Reset("SendSmsContent/SendSmsBtn"));
    // Unlike the request for the e-mail code, this one brings up a dialog, which has to be agreed
    // to before the countdown is awaited.
    tour.WaitFor(kAgreeButton);
    tour.Click(kAgreeButton);
    WaitForCountdown(tour, Reset("SendSmsContent/SendSmsBtn"));
    tour.Fill(Reset("SendSmsContent/SmsInputField"), tour.Backend().Inboxes.Code(phone));
    tour.Fill(Reset("PasswordContent/PasswordInputField"), kSecondPassword);
    // The form is only filled in here; the next step submits it.
    tour.Fill(Reset("ConfirmPasswordInputField"), kSecondPassword);
  });
  tour.Step("Back on the page with a new password", [&] {
    tour.Click(Reset("ConfirmChangePasswordBtn"));
    tour.WaitFor(kAgreeButton);
    tour.Click(kAgreeButton);
    tour.Expect(tour.CanClick(Page("BtnContent/LogOutBtn")), "the page is in reach");
  });
  tour.Step("Close the page by the back key", [&] {
    tour.Press(ui::Key::Back);
    tour.Expect(!tour.Sees("AccountInformationView"), "the page has closed");
    tour.Expect(tour.CanClick("Notices/Panel/Footer/SignOut"), "the board is in reach");
  });
  tour.Step("Sign out on the page", [&] {
    tour.Click("Notices/Panel/Footer/Account");
    tour.Click(Page("BtnContent/LogOutBtn"));
    // Signing out on the page asks for agreement first, while the board's own button, used in the
    // last step, does not.
    tour.Click(kAgreeButton);
    tour.WaitUntil([&] { return !tour.Sees("Notices/Panel"); }, "the board closes");
  });
  tour.Step("Look at the used accounts", [&] {
    tour.Click("Form/Ways/Account");
    tour.WaitFor(LoginView("LoginBtn"));
    // The last sign-in was by e-mail, so the field now offers the address and no longer the phone
    // number.
    tour.ExpectText(LoginView("AccountContent/AccountInputField"), address);
    tour.Click(kDropdown);
    tour.WaitFor(std::string(kDropdown) + "/List");
  });
  tour.Step("Sign in by phone with the new password", [&] {
    // The row is picked by its name alone; the check after it makes sure that it was the phone's.
    tour.Click(std::string(kDropdown) + "/List/Viewport/Content/Item 1");
    tour.ExpectText(LoginView("AccountContent/AccountInputField"), phone);
    // The password was reset while the player was signed in by e-mail. Using it with the phone
    // number shows that the change holds for that name too.
    SignInWithPassword(tour, phone, kSecondPassword);
  });
  tour.Step("Sign out", [&] {
    tour.Click("Notices/Panel/Footer/SignOut");
    tour.Expect(tour.CanClick("Form/Ways/Account"), "the form is in reach");
  });
}

}  // namespace Orvalis::sample
