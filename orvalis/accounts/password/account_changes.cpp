#include <string>
#include <utility>

#include "orvalis/accounts/password/account_sdk_controller.h"
#include "orvalis/accounts/password/internal/phrases.h"
#include "orvalis/accounts/password/internal/steps.h"
#include "orvalis/accounts/state/account_state_manager.h"

namespace Orvalis::Services::Accounts {
namespace {

using namespace steps;
using Sdk::AccountStateManager;
using Utils::RegexUtil;

constexpr float kResetSeconds = 10;

AccountStateManager& Manager() { return AccountStateManager::Instance(); }

/// What follows once the account's form is right.
Task<Outcome> ChangePassword(std::string account, std::string newPassword, std::string repeated, std::string smsCode) {
  if (PasswordsDiffer(newPassword, repeated)) co_return Refuse(phrases::kPasswordsDiffer);
  if (const auto check = CheckNewPassword(newPassword); !check.IsValid) co_return Refuse(check.ErrorMessage);
  co_return Toasted(co_await AccountSdkController::BaseChangePassword(account, newPassword, smsCode));
}

/// What follows once the new account's form is right.
Task<Outcome> ChangeAccount(std::string newAccount, std::string password, std::string code) {
  if (!RegexUtil::IsSixNumber(code)) co_return Refuse(phrases::kCodeNotSixDigits);
  if (password.empty()) co_return Refuse(phrases::kPasswordEmpty);
  co_return Toasted(co_await AccountSdkController::BaseChangeAccount(newAccount, password, code));
}

}  // namespace

Task<Outcome> AccountSdkController::CommonChangePassword(std::string account, std::string newPassword,
                                                         std::string confirmPassword, std::string smsCode) {
  if (RegexUtil::IsEmail(account) && Manager().AcceptLoginType(UniversalSdkType::Email)) {
    co_return co_await EmailChangePassword(account, newPassword, confirmPassword);
  }
  if (RegexUtil::IsPhoneNumber(account) && Manager().AcceptLoginType(UniversalSdkType::Phone)) {
    co_return co_await PhoneChangePassword(account, newPassword, confirmPassword, smsCode);
  }
  co_return Refuse(phrases::kAccountInvalid);
}

Task<Outcome> AccountSdkController::EmailChangePassword(std::string account, std::string newPassword,
                                                        std::string confirmPassword) {
  if (!RegexUtil::IsEmail(account)) co_return Refuse(phrases::kEmailInvalid);
  co_return co_await ChangePassword(account, newPassword, confirmPassword, "");
}

Task<Outcome> AccountSdkController::PhoneChangePassword(std::string account, std::string newPassword,
                                                        std::string confirmPassword, std::string smsCode) {
  if (!RegexUtil::IsPhoneNumber(account)) co_return Refuse(phrases::kPhoneInvalid);
  if (!RegexUtil::IsSixNumber(smsCode)) co_return Refuse(phrases::kCodeNotSixDigits);
  co_return co_await ChangePassword(account, newPassword, confirmPassword, smsCode);
}

Task<Outcome> AccountSdkController::BaseChangePassword(std::string account, std::string newPassword,
                                                       std::string smsCode) {
  if (IsThrottled(PasswordAuthService::kResetTag, ShowLoadingCloudSaveParent())) {
    co_return {false, phrases::kTooOften.Text()};
  }
  co_return co_await WhileLoading(ShowLoadingTransformParent(), kResetSeconds, [=] {
    switch (AccountStateManager::MatchAccountTypeByAccount(account)) {
      case UniversalSdkType::Phone:
        return Service().ResetPasswordByPhone(account, newPassword, smsCode);
      case UniversalSdkType::Email:
        return Service().ResetPasswordByEmail(account, newPassword);
      default:
        return Task<Outcome>::Completed();
    }
  });
}

Task<Outcome> AccountSdkController::EmailAccountBindPhone(std::string phone, std::string password, std::string code) {
  if (!RegexUtil::IsPhoneNumber(phone)) co_return Refuse(phrases::kPhoneInvalid);
  co_return Toasted(co_await Service().EmailAccountBindPhone(phone, password, code));
}

Task<Outcome> AccountSdkController::CommonChangeAccount(std::string newAccount, std::string password, std::string code,
                                                        std::string /*confirmNewAccount*/) {
  if (!Manager().HasLoggedIn()) co_return Refuse(phrases::kNotLoggedIn);
  switch (Manager().State->View.LoginPlaneType) {
    case Sdk::LoginPlaneType::PhoneOrEmail:
      co_return co_await PhoneChangeAccount(newAccount, password, code);
    case Sdk::LoginPlaneType::EmailOnly:
      co_return co_await EmailChangeAccount(newAccount, password, code);
  }
  co_return Refuse(phrases::kChannelAccountFixed);
}

Task<Outcome> AccountSdkController::EmailChangeAccount(std::string newAccount, std::string password, std::string code) {
  if (!RegexUtil::IsEmail(newAccount) || newAccount == Manager().State->User.Email) {
    co_return Refuse(phrases::kNewEmailUnusable);
  }
  co_return co_await ChangeAccount(newAccount, password, code);
}

Task<Outcome> AccountSdkController::PhoneChangeAccount(std::string newAccount, std::string password, std::string code) {
  if (!RegexUtil::IsPhoneNumber(newAccount)) co_return Refuse(phrases::kPhoneInvalid);
  if (newAccount == Manager().State->User.Phone) co_return Refuse(phrases::kPhoneUnchanged);
  co_return co_await ChangeAccount(newAccount, password, code);
}

Task<Outcome> AccountSdkController::BaseChangeAccount(std::string newAccount, std::string password, std::string code) {
  return Service().BaseChangeAccount(std::move(newAccount), std::move(password), std::move(code));
}

}  // namespace Orvalis::Services::Accounts
