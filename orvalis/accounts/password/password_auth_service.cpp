/*
 * Sends password-account operations to the server and turns what comes back into an `Outcome` with
 * a text for the player. Login gets its result as a value; the other requests go through
 * `FailureOf`, which swaps exceptions for a return value, and their failures are then put into
 * words, mostly by `Explain`. Logins and registrations also raise an SDK event, while resets and
 * account changes confirm a success in a dialog. Session, status and clients live in
 * `AccountStateManager` and the dialogs' parents in `WindowParents`, so the singleton holds no
 * data itself. Constructing it sets the click limits of its tags.
 */
#include "orvalis/accounts/password/password_auth_service.h"

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <utility>

#include "orvalis/account_clients/user/user_profile_client.h"
#include "orvalis/accounts/internal/account_log.h"
#include "orvalis/accounts/login/internal/login_notices.h"
#include "orvalis/accounts/login/internal/user_auth_extensions.h"
#include "orvalis/accounts/password/internal/phrases.h"
#include "orvalis/accounts/state/account_state_manager.h"
#include "orvalis/accounts/ui_hooks/cloud_save_ui_util.h"
#include "orvalis/base/text/format.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/common/input/email_util.h"
#include "orvalis/common/input/frequent_check_util.h"
#include "orvalis/common/localization/account_localization.h"
#include "orvalis/common/results/api_exception.h"

namespace Orvalis::Services::Accounts {
namespace {

using Core::Errors::ErrorResponse;
using Sdk::AccountGenericResult;
using Sdk::AccountStateManager;
using Sdk::LoginStatus;
using Sdk::SdkEvents;
using UserAuthService::RegisterErrorCode;
using UserAuthService::ResetPasswordErrCode;
using UserAuthService::VerificationKind;
using Utils::CommonUiUtil;
using UpdateErrorKind = UserAuthService::UpdatePasswordAuthInfoErrorKind;

AccountStateManager& Manager() { return AccountStateManager::Instance(); }
UserAuthService::UserAuthClient& UserAuth() { return *Manager().Client.UserAuth; }

/// Completes on the main thread, with null if the request succeeded.
template <class Reply>
Task<std::exception_ptr> FailureOf(Task<Reply> request) {
  // Whatever is thrown becomes the return value, so a refusal by the server and a broken
  // connection reach the caller the same way. The reply's content is dropped: callers learn only
  // whether the request failed.
  try {
    co_await std::move(request).ResumeOn(Context::Main);
    co_return nullptr;
  } catch (...) {
    co_return std::current_exception();
  }
}

// Null means that `error` carries no answer from the server. The result is borrowed from the
// exception, so use it only while `error` is held, and test `error` itself first, as the callers
// here do.
const ErrorResponse* ErrorBody(const std::exception_ptr& error) {
  const auto* refused = ErrorAs<Core::Errors::ApiException>(error);
  return refused ? &refused->Result() : nullptr;
}

/// One of an operation's error codes that has a text of its own.
struct Refusal {
  // Takes the enum of any operation and keeps just the number, so one list type serves them all. A
  // code from another operation's enum would still compile here, and could match the wrong error.
  Refusal(NamedEnum auto code, Phrase reason) : Code(static_cast<std::int32_t>(code)), Reason(reason) {}

  std::int32_t Code;
  Phrase Reason;
};

std::string UnknownError() {
  return Localize::Localization::Instance().GetErrorCodeLocalization(LegacyErrCode::Unknow_error);
}

/// The text of the matching refusal, else "<failed>:<unknown error>".
Outcome Explain(const std::exception_ptr& error, const Phrase& failed, std::initializer_list<Refusal> refusals) {
  if (const ErrorResponse* body = ErrorBody(error)) {
    // The first match wins, and an unlisted code falls through. In `RegisterByEmail`,
    // `UserAlreadyExists` gives the text of `kAlreadyRegistered` alone, while a lost connection
    // gives that of `kRegistrationFailed`, a colon and the unknown-error text.
    for (const Refusal& refusal : refusals) {
      if (refusal.Code == body->Error) return {false, refusal.Reason.Text()};
    }
  }
  return {false, failed.Text() + ":" + UnknownError()};
}

Outcome Announce(const CommonUiUtil::Owner& parent, std::string message, const CommonUiUtil::Action& onConfirm = {}) {
  // The dialog gets the text before the next line moves it into the outcome. Nothing waits for the
  // button, so the caller has its success while the dialog is still open.
  Alert(parent, phrases::kNotice, message, onConfirm);
  return {true, std::move(message)};
}

CommonUiUtil::Action OpenWebmail(std::string email) {
  // The action owns its copy of the address, because it runs when the button is pressed, and the
  // coroutine that made it may have ended by then.
  return [email = std::move(email)] { CommonUiUtil::OpenUlr(Utils::EmailUtil::GetEmailMainUrl(email)); };
}

bool MustBindPhone() {
  const Sdk::SdkState& state = *Manager().State;
  const auto& profiles = Manager().Config->Distro.Profiles;
  // Profiles and their phone entry may both be absent, and either gap means that no phone is
  // demanded. The login method is read from the session, not from `ReportLogin`'s `type`.
  const bool phoneRequired = profiles && profiles->Phone && profiles->Phone->Required;
  return phoneRequired && state.Session.LoginBy == UniversalSdkType::Email && state.User.Phone.value_or("").empty();
}

void ReportLogin(UniversalSdkType type) {
  const auto report = [type] { SdkEvents::OnLoginResultAction(AccountGenericResult::Ok({type})); };
  if (!MustBindPhone()) return report();

  // The event is held back here: declining raises it at once, and agreeing hands `report` on to
  // the bind-phone view. Raising it before the dialog as well would tell the game twice.
  CommonUiUtil::ShowDialogWindow(
      WindowParents::Instance().Transform, phrases::kWarning.Text(), phrases::kBindPhoneGuide.Text(),
      [report] { Utils::CloudSaveUiUtil::OnOpenBindPhoneViewAction(report); }, report);
}

void ReportFailedLogin(UniversalSdkType type, const std::string& account, const LoginFailure& failure) {
  Core::Failure<Sdk::AccountFailResult> event{
      .Error = {.SdkType = type, .ErrCode = static_cast<std::int32_t>(failure.Error), .ErrMsg = failure.Description},
      .Description = failure.Description,
      .Details = failure.Details,
      .Exception = failure.Exception};
  // Added to a copy of the details, replacing an `account` entry that was there. `failure` stays
  // untouched, since `BaseLogin` still builds the notice from it.
  event.Details["account"] = account;
  SdkEvents::OnLoginResultAction(AccountGenericResult::Err(std::move(event)));
}

void ForgetStoredCredentials() {
  Core::SdkCache& cache = Manager().Core->Cache();
  if (!cache.LastLoginSuccessAccount().empty()) cache.SetLastLoginSuccessAccount("");
  if (!cache.LastLoginSuccessPassword().empty()) cache.SetLastLoginSuccessPassword("");
}

void ReportFailedRegistration(UniversalSdkType type, const std::exception_ptr& error) {
  AccountLog::Exception(error);
  Sdk::AccountFailResult failure{type};
  // Without an answer from the server, code and message keep their defaults, and a listener has
  // the exception to go by. The error is logged here for both registrations, so they don't log it
  // themselves.
  if (const ErrorResponse* body = ErrorBody(error)) {
    failure.ErrCode = body->Error;
    failure.ErrMsg = body->Msg.value_or("");
  }
  SdkEvents::OnSignUpResultAction(AccountGenericResult::Err({.Error = std::move(failure), .Exception = error}));
}

// No error code gets a text of its own here. `sentLogLine` is a bare pointer that is read after
// the request, so pass a literal, as both callers do.
Task<Outcome> SendCode(VerificationKind kind, std::string account, const char* sentLogLine) {
  AccountLog::Info("SendSMSCode start");
  if (const auto error = co_await FailureOf(UserAuth().SendVerificationCodeAsync({{kind, std::move(account)}}))) {
    AccountLog::Exception(error);
    co_return {false, UnknownError()};
  }
  AccountLog::Info(sentLogLine);
  co_return {true, phrases::kCodeSent.Text()};
}

/// The server's refusals are everyday answers here, so only other failures are logged.
Task<std::exception_ptr> UpdateAccount(UserAuthService::PasswordAuthUpdateInput change, std::string password,
                                       std::string code) {
  UserAuthService::EditUserProfileArgs args{
      .UpdateInput = std::move(change),
      .DoubleCheck = {{.Password = std::move(password), .VerificationCode = std::move(code)}}};
  const auto error = co_await FailureOf(Manager().Client.UserProfile->UpdatePasswordAuthInfoAsync(std::move(args)));
  if (error && !ErrorBody(error)) AccountLog::Exception(error);
  co_return error;
}

/// The account goes by another name now, so the player signs in again.
Outcome AnnounceNewIdentity(const Phrase& message) {
  // Logging out is the button's action, not part of this call: the player stays logged in until
  // the dialog is confirmed, although the outcome has already been returned.
  return Announce(WindowParents::Instance().CloudSave, message.Text(),
                  [] { PasswordAuthService::Instance().Logout(); });
}

}  // namespace

PasswordAuthService::PasswordAuthService() {
  constexpr std::int32_t kClicksKept = 6;
  for (const char* tag : {kRegisterTag, kLoginTag, kResetTag, kVerifyCodeTag}) {
    Utils::FrequentCheckUtil::FreshFreezeTime(tag, /*freezeTime=*/5, /*factorial=*/0.1f, /*millSeconds=*/5'000,
                                              /*checkLockCount=*/2, kClicksKept);
  }
  // 60 seconds and 60'000 milliseconds are the same span in two units, so change them together.
  // `RequestCode` takes its countdown from this freeze time.
  Utils::FrequentCheckUtil::FreshFreezeTime(kSendCodeTag, /*freezeTime=*/60, /*factorial=*/0, /*millSeconds=*/60'000,
                                            /*checkLockCount=*/1, kClicksKept);
}

Task<Outcome> PasswordAuthService::BaseLogin(std::string account, std::string password, bool activeCall) {
  const UniversalSdkType type = AccountStateManager::MatchAccountTypeByAccount(account);
  const LoginGenericResult result = co_await UserAuthExtensions::LoginByPassword(
      Manager().Client.UserAuth, type, std::string(text::Trim(account)), std::string(text::Trim(password)));

  if (result.IsOk()) {
    result.Data()->View.LastLoginAccount = account;
    if (activeCall) ReportLogin(type);
  } else {
    // Other errors, such as a server that can't be reached, say nothing about the credentials and
    // leave them stored. Clearing comes before the event, so a listener finds the cache already
    // emptied.
    if (result.Error().Error == LoginErrorCode::Unauthenticated) ForgetStoredCredentials();
    if (activeCall) ReportFailedLogin(type, account, result.Error());
  }
  co_return GenericLoginResultExtensions::ShowUINotification(result, account);
}

Outcome PasswordAuthService::Logout() {
  AccountLog::Info("LogOut start");
  Manager().Logout();
  Outcome outcome{true, phrases::kLoggedOut.Text()};
  AccountLog::Info("Logout end {0}", outcome);
  return outcome;
}

Task<Outcome> PasswordAuthService::BaseRegister(std::string account, std::string code, std::string password) {
  AccountLog::Info("Regeiste  {0}", account);
  const UniversalSdkType type = AccountStateManager::MatchAccountTypeByAccount(account);
  if (!Manager().AcceptLoginType(type) && !Manager().OnlyLoginByOAuth()) {
    co_return {false, phrases::kRegistrationNotOffered.Text()};
  }
  // The code goes along for a phone number only; `RegisterByEmail` takes none. An account of
  // another type sends nothing and gets a default `Outcome`.
  if (type == UniversalSdkType::Phone) co_return co_await RegisterByPhone(account, code, password);
  if (type == UniversalSdkType::Email) co_return co_await RegisterByEmail(account, password);
  co_return {};
}

Task<Outcome> PasswordAuthService::RegisterByEmail(std::string email, std::string password) {
  Manager().State->Status = LoginStatus::Registing;
  if (const auto error = co_await FailureOf(UserAuth().RegisterByEmailAsync({{email, password}}))) {
    ReportFailedRegistration(UniversalSdkType::Email, error);
    co_return Explain(error, phrases::kRegistrationFailed,
                      {{RegisterErrorCode::UserAlreadyExists, phrases::kAlreadyRegistered},
                       {RegisterErrorCode::UnExpectError, phrases::kServerError}});
  }
  SdkEvents::OnSignUpResultAction(AccountGenericResult::Ok({UniversalSdkType::Email}));
  Manager().State->Status = LoginStatus::UnLogin;
  co_return Announce(ShowLoadingTransformParent(), text::Format(phrases::kRegistrationMailSent.Text(), email),
                     OpenWebmail(email));
}

Task<Outcome> PasswordAuthService::RegisterByPhone(std::string phone, std::string code, std::string password) {
  Manager().State->Status = LoginStatus::Registing;
  // The request wants phone, password, code, while this method's parameters run phone, code,
  // password. All three are strings, so a swapped pair would still compile.
  if (const auto error = co_await FailureOf(UserAuth().RegisterByPhoneAsync({{phone, password, code}}))) {
    ReportFailedRegistration(UniversalSdkType::Phone, error);
    // By phone, an invalid argument is put down to the code. `RegisterByEmail` sends no code and
    // lists no such refusal, so there the same error gets the general text.
    co_return Explain(error, phrases::kRegistrationFailed,
                      {{RegisterErrorCode::UserAlreadyExists, phrases::kAlreadyRegistered},
                       {RegisterErrorCode::UnExpectError, phrases::kServerError},
                       {RegisterErrorCode::InvalidArgument, {phrases::kCodeWrong.Key, ""}}});
  }
  AccountLog::Info("Regeiste result true");
  SdkEvents::OnSignUpResultAction(AccountGenericResult::Ok({.SdkType = UniversalSdkType::Phone, .IsRenew = true}));
  Manager().State->Status = LoginStatus::RegisteSuccess;
  co_return {true, phrases::kRegistered.Text()};
}

Task<Outcome> PasswordAuthService::SendSmsCode(std::string phoneNumber) {
  return SendCode(VerificationKind::Phone, std::move(phoneNumber), "SendSMSCode end true");
}

Task<Outcome> PasswordAuthService::SendEmailVerificationCode(std::string email) {
  return SendCode(VerificationKind::Email, std::move(email), "SendEmailVerificationCode end true");
}

Task<Outcome> PasswordAuthService::VerifySmsCode(std::string phone, std::string code) {
  AccountLog::Info("VerifySmsCode {0}", phone);
  if (const auto error = co_await FailureOf(UserAuth().ValidateVerificationCodeAsync({{phone, code}}))) {
    AccountLog::Exception(error);
    co_return {false, phrases::kCodeWrong.Text()};
  }
  co_return {true, phrases::kCodeRight.Text()};
}

Task<Outcome> PasswordAuthService::ResetPasswordByEmail(std::string account, std::string newPassword) {
  if (const auto error = co_await FailureOf(UserAuth().ResetPasswordByEmailAsync({{account, newPassword}}))) {
    AccountLog::Exception(error);
    // The same error code reads differently per operation: `InvalidArgument` is undeliverable mail
    // here, but a failed reset in `ResetPasswordByPhone`. That is why each method passes its own
    // list.
    co_return Explain(error, phrases::kResetFailed,
                      {{ResetPasswordErrCode::UserNotExists, phrases::kNotRegistered},
                       {ResetPasswordErrCode::InvalidArgument, phrases::kResetMailUndeliverable}});
  }
  co_return Announce(ShowLoadingCloudSaveParent(), phrases::kMailSent.Text(), OpenWebmail(account));
}

Task<Outcome> PasswordAuthService::ResetPasswordByPhone(std::string account, std::string newPassword,
                                                        std::string smsCode) {
  AccountLog::Info("BaseChangePassword");
  if (const auto error = co_await FailureOf(UserAuth().ResetPasswordByPhoneAsync({{account, newPassword, smsCode}}))) {
    if (ErrorBody(error)) AccountLog::Info("BaseChangePassword result false");
    AccountLog::Exception(error);
    co_return Explain(error, phrases::kResetFailed,
                      {{ResetPasswordErrCode::UserNotExists, phrases::kNotRegistered},
                       {ResetPasswordErrCode::Unauthenticated, phrases::kResetCodeWrong},
                       {ResetPasswordErrCode::InvalidArgument, phrases::kResetByPhoneFailed}});
  }
  AccountLog::Info("BaseChangePassword result true");
  co_return Announce(ShowLoadingCloudSaveParent(), phrases::kPasswordChanged.Text());
}

Task<Outcome> PasswordAuthService::BaseChangeAccount(std::string newAccount, std::string password, std::string code) {
  AccountLog::Info("BaseChangeAccount");
  if (!Manager().HasLoggedIn()) co_return {false, phrases::kNotLoggedIn.Text()};

  // `change` and `taken` are filled together, so that the refusal names the kind of account that
  // was asked for: a phone number sets `change.Phone`, and an account already taken then reads as
  // `kPhoneTaken`.
  UserAuthService::PasswordAuthUpdateInput change;
  Phrase taken;
  const UniversalSdkType type = AccountStateManager::MatchAccountTypeByAccount(newAccount);
  if (type == UniversalSdkType::Phone) {
    change.Phone = newAccount;
    taken = phrases::kPhoneTaken;
  } else if (type == UniversalSdkType::Email) {
    change.Email = newAccount;
    taken = phrases::kEmailTaken;
  }

  if (const auto error = co_await UpdateAccount(change, password, code)) {
    co_return Explain(error, phrases::kChangeFailed,
                      {{UpdateErrorKind::VerificationCodeNotValid, phrases::kCodeWrong},
                       {UpdateErrorKind::ValidateFailedPasswordNotCorrect, phrases::kPasswordWrong},
                       {UpdateErrorKind::ValidateFailedAccountAlreadyTaken, taken}});
  }
  co_return AnnounceNewIdentity(phrases::kAccountChanged);
}

Task<Outcome> PasswordAuthService::EmailAccountBindPhone(std::string phone, std::string password, std::string code) {
  AccountLog::Info("EmailAccountBindPhone");
  if (!Manager().HasLoggedIn()) co_return {false, phrases::kNotLoggedIn.Text()};

  // Only the phone is set, so the e-mail address is not part of the change. `UpdateAccount` has
  // already logged a failure without a server answer, which leaves the refusal to be logged here.
  if (const auto error = co_await UpdateAccount({.Phone = phone}, password, code)) {
    if (ErrorBody(error)) AccountLog::Info("EmailAccountBindPhone result false");
    co_return Explain(error, phrases::kBindFailed,
                      {{UpdateErrorKind::VerificationCodeNotValid, phrases::kCodeWrong},
                       {UpdateErrorKind::ValidateFailedAccountAlreadyTaken, phrases::kPhoneTaken}});
  }
  AccountLog::Info("EmailAccountBindPhone result true");
  co_return AnnounceNewIdentity(phrases::kPhoneBound);
}

}  // namespace Orvalis::Services::Accounts
