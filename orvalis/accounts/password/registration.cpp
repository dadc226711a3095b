/*
 * Takes a registration form from the player's input to `PasswordAuthService::BaseRegister`.
 * `CommonRegiste` picks the path by the account's format, the path validates its fields, and
 * `BaseRegeiste` compares the passwords, applies the click limit and sends the request under a
 * loading window. A form stopped in `BaseRegeiste` raises the sign-up event there, because the
 * service, which raises it for requests that were sent, is not reached.
 */
#include <exception>
#include <string>
#include <utility>

#include "orvalis/accounts/password/account_sdk_controller.h"
#include "orvalis/accounts/password/internal/phrases.h"
#include "orvalis/accounts/password/internal/steps.h"
#include "orvalis/accounts/state/account_state_manager.h"

namespace Orvalis::Services::Accounts {
namespace {

using namespace steps;
using Sdk::SdkEvents;
using Utils::CommonUiUtil;
using Utils::RegexUtil;

}  // namespace

Task<Outcome> AccountSdkController::CommonRegiste(std::string account, std::string verificationCode,
                                                  std::string password, std::string confirmPassword) {
  if (RegexUtil::IsEmail(account)) return EmailRegiste(account, verificationCode, password, confirmPassword);
  if (RegexUtil::IsPhoneNumber(account)) return PhoneRegiste(account, verificationCode, password, confirmPassword);
  return ChannelUidRegiste();
}

Task<Outcome> AccountSdkController::EmailRegiste(std::string email, std::string verificationCode, std::string password,
                                                 std::string confirmPassword) {
  const auto report = [&email](std::string reason) {
    SdkEvents::OnSignUpResultAction(NotSent(UniversalSdkType::Email, std::move(reason), {{"account", email}}));
  };
  if (!RegexUtil::IsEmail(email)) {
    report("InvalidEmail");
    co_return Refuse(phrases::kEmailInvalid);
  }
  if (const auto check = CheckNewPassword(password); !check.IsValid) {
    report("InvalidPassword");
    co_return Refuse(check.ErrorMessage);
  }
  co_return Toasted(co_await BaseRegeiste(email, verificationCode, password, confirmPassword));
}

Task<Outcome> AccountSdkController::PhoneRegiste(std::string phoneNumber, std::string verificationCode,
                                                 std::string password, std::string confirmPassword) {
  const auto accountCheck = CheckAccountValid(phoneNumber);
  const auto passwordCheck = CheckNewPassword(password);
  // Both checks have already run, so the event can name both fields. The toast shows one message,
  // and the password's wins: with both invalid, the player reads about the password first.
  if (!accountCheck.IsValid || !passwordCheck.IsValid) {
    SdkEvents::OnSignUpResultAction(InvalidForm(UniversalSdkType::Phone, accountCheck.IsValid, passwordCheck.IsValid));
    co_return Refuse(passwordCheck.IsValid ? accountCheck.ErrorMessage : passwordCheck.ErrorMessage);
  }
  if (!RegexUtil::IsPhoneNumber(phoneNumber)) co_return Refuse(phrases::kPhoneInvalid);
  co_return Toasted(co_await BaseRegeiste(phoneNumber, verificationCode, password, confirmPassword));
}

Task<Outcome> AccountSdkController::BaseRegeiste(std::string account, std::string code, std::string password,
                                                 std::string confirmPassword) {
  const UniversalSdkType type = Sdk::AccountStateManager::MatchAccountTypeByAccount(account);
  // Compared before the click is counted, so a mistyped repetition doesn't bring the player closer
  // to the limit. The reason goes back as a plain outcome because both callers toast it; `Refuse`
  // here would show it twice.
  if (PasswordsDiffer(password, confirmPassword)) {
    SdkEvents::OnSignUpResultAction(NotSent(type, "PasswordDifferent"));
    co_return {false, phrases::kPasswordsDiffer.Text()};
  }
  if (IsThrottled(PasswordAuthService::kRegisterTag, ShowLoadingTransformParent())) {
    SdkEvents::OnSignUpResultAction(NotSent(type, "FrequentClick"));
    co_return {false, phrases::kTooOften.Text()};
  }
  co_return co_await WhileLoading(ShowLoadingTransformParent(), kRequestSeconds,
                                  [=] { return Service().BaseRegister(account, code, password); });
}

Task<Outcome> AccountSdkController::ChannelUidRegiste() {
  // Reached through `CommonRegiste` when the account is neither an e-mail address nor a phone
  // number. The task itself fails, so awaiting it throws instead of giving an `Outcome`, and no
  // event is raised.
  return Task<Outcome>::Failed(
      std::make_exception_ptr(NotSupportedError("The account service offers no registration by a channel's user id.")));
}

Task<Outcome> AccountSdkController::UnbindMac() {
  CommonUiUtil::ShowLoadingWindow(ShowLoadingCloudSaveParent(), kRequestSeconds);
  CommonUiUtil::HideLoadingWindow(ShowLoadingCloudSaveParent());
  co_return Toasted({});
}

}  // namespace Orvalis::Services::Accounts
