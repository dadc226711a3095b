#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orvalis/accounts/ui_hooks/notices.h"
#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/common/input/regex_util.h"
#include "orvalis/native_bridge/config/distro/grant_types.h"

namespace Orvalis::Services::Accounts {

struct ORVALIS_API AccountCheck {
  bool IsValid = false;
  /// `Phone`, `Email` or `Unknown`.
  CoreKit::Config::LoginType Type{};
  /// The localized reason; empty for a valid account.
  std::string ErrorMessage{};
};

/// What views and games call for accounts that are a phone number or an e-mail address with a password.
///
/// An operation checks its input, refuses clicks that come too often, blocks the view while the server works and,
/// unless its name begins with `Base`, toasts how it ended. Whatever the player or the server does wrong is an
/// `Outcome`, never a failed task. Main thread only, after the bootstrap.
class ORVALIS_API AccountSdkController {
 public:
  using Owner = Utils::CommonUiUtil::Owner;

  /// What a line of the account information view shows.
  ORVALIS_NESTED_ENUM(DataType, std::int32_t, Email = 0, Phone = 1, DeviceId = 2, UUID = 3, CloudSaveIdentify = 4);

  static const Owner& ShowLoadingTransformParent();
  static void SetShowLoadingTransformParent(Owner parent);
  static const Owner& ShowLoadingCloudSaveParent();
  static void SetShowLoadingCloudSaveParent(Owner parent);

  static AccountCheck CheckAccountValid(std::string_view text);

  /// 6 to 32 UTF-16 units, not all white space. A new password must meet the stricter `RegexUtil::ValidatePassword`.
  static Common::PasswordCheck CheckLoginPasswordValid(std::string_view text);

  // Signing in and out. A login raises `LoginResultAction`, also when its input is refused.

  static Task<Outcome> EmailOrPhoneLogin(std::string account, std::string password);

  /// With the account and password that the game has put into the core's cache.
  static Task<Outcome> DefaultLogin();

  /// Without `needSetChangeSvrMaxCount`, the server's answer raises no event.
  static Task<Outcome> BaseLogin(std::string account, std::string password, bool needSetChangeSvrMaxCount);

  /// Ends the session and raises `LogoutAction`: at once or, for a channel's account, when its agent answers.
  static Outcome LogoutAll();

  /// The same without the event, for a logout that came from outside.
  static void ExternalLogout();

  // Registration. It raises `SignUpResultAction` and does not log in.

  /// Fails as `ChannelUidRegiste` does for an account that is neither an e-mail address nor a phone number.
  static Task<Outcome> CommonRegiste(std::string account, std::string verificationCode, std::string password,
                                     std::string confirmPassword);

  /// Success means that a mail is on its way, whose link completes the registration. The code is not used.
  static Task<Outcome> EmailRegiste(std::string email, std::string verificationCode, std::string password,
                                    std::string confirmPassword);
  static Task<Outcome> PhoneRegiste(std::string phoneNumber, std::string verificationCode, std::string password,
                                    std::string confirmPassword);
  static Task<Outcome> BaseRegeiste(std::string account, std::string code, std::string password,
                                    std::string confirmPassword);

  /// The service has no such registration: the task fails with `NotSupportedError`.
  static Task<Outcome> ChannelUidRegiste();

  /// The service has no such operation: nothing is sent, and the outcome is a failure without a message.
  static Task<Outcome> UnbindMac();

  // Verification codes. One may be requested per minute, whichever way; sending it raises `WaitSmsTextAction`.

  /// Waits, without a time limit, until the player has confirmed the number.
  static Task<Outcome> SendSmsCode(std::string phoneNumber);
  static Task<Outcome> SendEmailCode(std::string email);
  static Task<Outcome> VerifySmsCode(std::string phoneNumber, std::string smsCode);

  // A new password. These need no login.

  /// By e-mail or by phone, if the distribution lets such an account log in.
  static Task<Outcome> CommonChangePassword(std::string account, std::string newPassword, std::string confirmPassword,
                                            std::string smsCode);

  /// Success means that a mail is on its way, whose link makes the change.
  static Task<Outcome> EmailChangePassword(std::string account, std::string newPassword, std::string confirmPassword);
  static Task<Outcome> PhoneChangePassword(std::string account, std::string newPassword, std::string confirmPassword,
                                           std::string smsCode);
  static Task<Outcome> BaseChangePassword(std::string account, std::string newPassword, std::string smsCode);

  // A new phone number or address for the player who is logged in, with the code that was sent there. These are not
  // throttled and block nothing. Confirming the dialog that reports a success logs the player out.

  static Task<Outcome> EmailAccountBindPhone(std::string phone, std::string password, std::string code);

  /// Changes the address if the login view takes only addresses, else the phone number. The last argument is not used.
  static Task<Outcome> CommonChangeAccount(std::string newAccount, std::string password, std::string code,
                                           std::string confirmNewAccount);
  static Task<Outcome> EmailChangeAccount(std::string newAccount, std::string password, std::string code);
  static Task<Outcome> PhoneChangeAccount(std::string newAccount, std::string password, std::string code);
  static Task<Outcome> BaseChangeAccount(std::string newAccount, std::string password, std::string code);
};

}  // namespace Orvalis::Services::Accounts
