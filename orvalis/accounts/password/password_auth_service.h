#pragma once

#include <string>
#include <utility>

#include "orvalis/accounts/ui_hooks/notices.h"
#include "orvalis/base/api.h"
#include "orvalis/base/async/singleton.h"
#include "orvalis/base/async/task.h"

namespace Orvalis::Services::Accounts {

/// The server operations of password accounts, without the input checks, throttling and toasts that
/// `AccountSdkController` adds. A refusal or a broken connection is an `Outcome`, never a failed task. Main thread
/// only, after the bootstrap.
class ORVALIS_API PasswordAuthService : public Singleton<PasswordAuthService> {
 public:
  using Owner = Utils::CommonUiUtil::Owner;

  /// The tags of the account module's `FrequentCheckUtil`, which are configured when the service is first used.
  static constexpr const char* kRegisterTag = "RegisteTag";
  static constexpr const char* kLoginTag = "LoginTag";
  static constexpr const char* kResetTag = "ClickForgetPasswordTag";
  static constexpr const char* kSendCodeTag = "SendSmsCodeTag";
  static constexpr const char* kVerifyCodeTag = "VerifySMSCodeTag";

  const Owner& ShowLoadingTransformParent() const { return WindowParents::Instance().Transform; }
  void SetShowLoadingTransformParent(Owner parent) { WindowParents::Instance().Transform = std::move(parent); }
  const Owner& ShowLoadingCloudSaveParent() const { return WindowParents::Instance().CloudSave; }
  void SetShowLoadingCloudSaveParent(Owner parent) { WindowParents::Instance().CloudSave = std::move(parent); }

  /// Shows the login's notice. An `activeCall` also raises `LoginResultAction`; if the player still has to bind a
  /// phone, that event waits for their answer, but the outcome does not. Wrong credentials clear the stored ones.
  Task<Outcome> BaseLogin(std::string account, std::string password, bool activeCall);

  /// Ends the session on this device, and tells the server nothing.
  Outcome Logout();

  /// By phone or by e-mail, if the distribution lets such an account log in.
  Task<Outcome> BaseRegister(std::string account, std::string code, std::string password);

  /// Both raise `SignUpResultAction`, and neither logs in. A failure leaves the status at `Registing`.
  Task<Outcome> RegisterByEmail(std::string email, std::string password);
  Task<Outcome> RegisterByPhone(std::string phone, std::string code, std::string password);

  Task<Outcome> SendSmsCode(std::string phoneNumber);
  Task<Outcome> SendEmailVerificationCode(std::string email);
  Task<Outcome> VerifySmsCode(std::string phone, std::string code);

  /// Both report a success in a dialog.
  Task<Outcome> ResetPasswordByEmail(std::string account, std::string newPassword);
  Task<Outcome> ResetPasswordByPhone(std::string account, std::string newPassword, std::string smsCode);

  /// Both need a login, and report a success in a dialog whose button logs the player out.
  Task<Outcome> BaseChangeAccount(std::string newAccount, std::string password, std::string code);
  Task<Outcome> EmailAccountBindPhone(std::string phone, std::string password, std::string code);

 private:
  friend Singleton<PasswordAuthService>;
  PasswordAuthService();
};

}  // namespace Orvalis::Services::Accounts
