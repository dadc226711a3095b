#include <fmt/core.h>

#include <random>

#include "orvalis/base/text/format.h"
#include "orvalis/launcher/sdk/orvalis_sdk.h"
#include "orvalis/launcher/sdk/orvalis_service.h"
#include "sample/game/words.h"
#include "sample/tour/accounts.h"
#include "sample/tour/chapters.h"

namespace Orvalis::sample {
namespace {

std::string Step1(std::string_view path) { return "PhoneRegisteView/TwoStepRegiste/Step1/" + std::string(path); }
std::string Step2(std::string_view path) { return "PhoneRegisteView/TwoStepRegiste/Step2/" + std::string(path); }

/// One that the backend, which keeps its accounts from one run to the next, has not seen.
std::string UnusedPhoneNumber(const Tour& tour) {
  std::mt19937 random{std::random_device{}()};
  for (;;) {
    const std::string number = fmt::format("139{:08}", std::uniform_int_distribution(0, 99'999'999)(random));
    if (!tour.Backend().Accounts.Find(number)) return number;
  }
}

}  // namespace

void TourPhoneSignUp(Tour& tour) {
  const std::string phone = UnusedPhoneNumber(tour);

  tour.Step("Sign in by phone or e-mail", [&] {
    tour.Click("Notices/Panel/Footer/SignOut");
    tour.Click("Form/Ways/Account");
    tour.WaitFor(LoginView("LoginBtn"));
    // The accounts used before are kept from one run to the next, and the newest is offered.
    const auto used = OrvalisSDK::Instance().Service()->Core()->Cache().UsedAccounts();
    if (!used.empty()) tour.ExpectText(LoginView("AccountContent/AccountInputField"), used.front());
  });
  tour.Step("Register a phone without consent", [&] {
    tour.Click(LoginView("SundryContent/GotoPhoneRegisteViewBtn"));
    tour.Fill(Step1("PhoneNumberInputField"), phone);
    tour.Click(Step1("SendSmsBtn"));
    // The panel shakes and the consent's frame blinks.
    tour.WaitFor(Step1("PrivacyTog/Background_Red"));
    tour.Expect(!tour.Sees(kAgreeButton), "nothing is sent");
  });
  tour.Step("Consent and ask for a code", [&] {
    tour.Click(Step1("PrivacyTog"));
    tour.Skip(kCodeInterval);
    tour.Click(Step1("SendSmsBtn"));
    tour.WaitFor(kAgreeButton);
    tour.Expect(tour.Read(kDialogText).ends_with("+86 " + phone), "the dialog names the number");
  });
  tour.Step("Type the code", [&] {
    tour.Click(kAgreeButton);
    WaitForCountdown(tour, Step1("SendSmsBtn"));
    tour.Fill(Step1("SmsInputField"), tour.Backend().Inboxes.Code(phone));
  });
  tour.Step("Choose a password", [&] {
    tour.Click(Step1("ConfirmSmsBtn"));
    tour.WaitFor(Step2("SetPasswordBtn"));
    tour.Fill(Step2("PasswordInputField"), kFirstPassword);
    tour.Fill(Step2("ConfirmPasswordInputField"), kFirstPassword);
  });
  tour.Step("Registered, back at the login", [&] {
    tour.Click(Step2("SetPasswordBtn"));
    tour.WaitFor(LoginView("LoginBtn"));
    // The field keeps what it held; the new number is the newest of the used accounts.
    tour.Click(LoginView("AccountContent/AccountDropdown"));
    tour.Click(LoginView("AccountContent/AccountDropdown/List/Viewport/Content/Item 0"));
    tour.ExpectText(LoginView("AccountContent/AccountInputField"), phone);
  });
  tour.Step("Sign in by phone", [&] {
    SignInWithPassword(tour, phone, kFirstPassword);
    tour.ExpectText("Notices/Panel/Lanterns", text::Format(Translate("You have {0} lanterns."), 0));
  });
}

}  // namespace Orvalis::sample
