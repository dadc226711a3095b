#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orvalis/account_clients/user/enumerations.h"
#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/native_bridge/config/sdk_types.h"

// What the account service is sent. Absent members are left out. Most records hold a secret: never log one.
namespace Orvalis::Services::UserAuthService {

/// Carries either an account and its password, or a guest's or channel's credential.
struct ORVALIS_API LoginArgs {
  CoreKit::Config::UniversalSdkType LoginType{};
  std::optional<std::string> Account{};
  std::optional<std::string> Password{};
  std::optional<std::string> Credential{};

  static constexpr auto kFields = std::tuple{json::Field("loginType", &LoginArgs::LoginType).NoNull().ByName(),
                                             json::Field("account", &LoginArgs::Account).Optional(),
                                             json::Field("password", &LoginArgs::Password).Optional(),
                                             json::Field("credential", &LoginArgs::Credential).Optional()};
};

struct ORVALIS_API PasswordLogin {
  UserAuthService::LoginType LoginType{};
  std::optional<std::string> Account{};
  std::optional<std::string> Password{};

  static constexpr auto kFields = std::tuple{json::Field("loginType", &PasswordLogin::LoginType).NoNull(),
                                             json::Field("account", &PasswordLogin::Account).Optional(),
                                             json::Field("password", &PasswordLogin::Password).Optional()};
};

/// The Google agent's credential has the same keys, and can be read as this record.
struct ORVALIS_API GooglePlayLoginArgs {
  std::optional<std::string> Token{};
  std::optional<std::string> Uid{};
  std::optional<std::string> Email{};

  static constexpr auto kFields = std::tuple{json::Field("token", &GooglePlayLoginArgs::Token).Optional(),
                                             json::Field("uid", &GooglePlayLoginArgs::Uid).Optional(),
                                             json::Field("email", &GooglePlayLoginArgs::Email).Optional()};
};

/// The Apple agent's credential has the same key, and can be read as this record.
struct ORVALIS_API AppleLogin {
  std::optional<std::string> IdentityToken{};

  static constexpr auto kFields = std::tuple{json::Field("identityToken", &AppleLogin::IdentityToken).Optional()};
};

struct ORVALIS_API RegisterByPhoneArgs {
  std::optional<std::string> Phone{};
  std::optional<std::string> Password{};
  std::optional<std::string> Verification_code{};

  static constexpr auto kFields =
      std::tuple{json::Field("phone", &RegisterByPhoneArgs::Phone).Optional(),
                 json::Field("password", &RegisterByPhoneArgs::Password).Optional(),
                 json::Field("verification_code", &RegisterByPhoneArgs::Verification_code).Optional()};
};

struct ORVALIS_API RegisterByEmailArgs {
  std::optional<std::string> Email{};
  std::optional<std::string> Password{};

  static constexpr auto kFields = std::tuple{json::Field("email", &RegisterByEmailArgs::Email).Optional(),
                                             json::Field("password", &RegisterByEmailArgs::Password).Optional()};
};

struct ORVALIS_API SendVerificationCodeArgs {
  VerificationKind Type{};
  /// The phone number or e-mail address.
  std::optional<std::string> Account{};

  static constexpr auto kFields = std::tuple{json::Field("type", &SendVerificationCodeArgs::Type).NoNull(),
                                             json::Field("account", &SendVerificationCodeArgs::Account).Optional()};
};

struct ORVALIS_API VerifyCodeArgs {
  std::optional<std::string> Account{};
  std::optional<std::string> Code{};

  static constexpr auto kFields = std::tuple{json::Field("account", &VerifyCodeArgs::Account).Optional(),
                                             json::Field("code", &VerifyCodeArgs::Code).Optional()};
};

struct ORVALIS_API ResetPasswordByPhoneArgs {
  std::optional<std::string> Phone{};
  /// The new one.
  std::optional<std::string> Password{};
  std::optional<std::string> Code{};

  static constexpr auto kFields = std::tuple{json::Field("phone", &ResetPasswordByPhoneArgs::Phone).Optional(),
                                             json::Field("password", &ResetPasswordByPhoneArgs::Password).Optional(),
                                             json::Field("code", &ResetPasswordByPhoneArgs::Code).Optional()};
};

struct ORVALIS_API ResetPasswordByEmailArgs {
  std::optional<std::string> Email{};
  /// The new one.
  std::optional<std::string> Password{};

  static constexpr auto kFields = std::tuple{json::Field("email", &ResetPasswordByEmailArgs::Email).Optional(),
                                             json::Field("password", &ResetPasswordByEmailArgs::Password).Optional()};
};

struct ORVALIS_API CancelDeactivationRequestArgs {
  /// The detail "cancelDeactivationToken" of the login that was refused.
  std::optional<std::string> DeactivationToken{};

  static constexpr auto kFields =
      std::tuple{json::Field("deactivationToken", &CancelDeactivationRequestArgs::DeactivationToken).Optional()};
};

struct ORVALIS_API GetUserProfileWhereInput {
  std::optional<std::vector<CoreKit::Config::UniversalSdkType>> GrantTypes{};

  static constexpr auto kFields =
      std::tuple{json::Field("grantTypes", &GetUserProfileWhereInput::GrantTypes).Optional().ByName()};
};

/// The new values of a change. An absent one stays as it is.
struct ORVALIS_API PasswordAuthUpdateInput {
  std::optional<std::string> Phone{};
  std::optional<std::string> Email{};
  std::optional<std::string> Password{};

  static constexpr auto kFields = std::tuple{json::Field("phone", &PasswordAuthUpdateInput::Phone).Optional(),
                                             json::Field("email", &PasswordAuthUpdateInput::Email).Optional(),
                                             json::Field("password", &PasswordAuthUpdateInput::Password).Optional()};
};

/// The proof that a change is the owner's wish.
struct ORVALIS_API DoubleCheckOption {
  std::optional<std::string> Password{};
  LoginType VerificationBy{};
  std::optional<std::string> VerificationCode{};

  static constexpr auto kFields =
      std::tuple{json::Field("password", &DoubleCheckOption::Password).Optional(),
                 json::Field("verificationBy", &DoubleCheckOption::VerificationBy).NoNull(),
                 json::Field("verificationCode", &DoubleCheckOption::VerificationCode).Optional()};
};

struct ORVALIS_API EditUserProfileArgs {
  std::optional<PasswordAuthUpdateInput> UpdateInput{};
  std::optional<DoubleCheckOption> DoubleCheck{};

  static constexpr auto kFields = std::tuple{json::Field("updateInput", &EditUserProfileArgs::UpdateInput).Optional(),
                                             json::Field("doubleCheck", &EditUserProfileArgs::DoubleCheck).Optional()};
};

struct ORVALIS_API BindArgs {
  CoreKit::Config::UniversalSdkType BindType{};
  std::optional<std::string> Credential{};

  static constexpr auto kFields = std::tuple{json::Field("bindType", &BindArgs::BindType).NoNull().ByName(),
                                             json::Field("credential", &BindArgs::Credential).Optional()};
};

struct ORVALIS_API InspectArgs {
  CoreKit::Config::UniversalSdkType InspectType{};
  std::optional<std::string> Credential{};

  static constexpr auto kFields = std::tuple{json::Field("inspectType", &InspectArgs::InspectType).NoNull().ByName(),
                                             json::Field("credential", &InspectArgs::Credential).Optional()};
};

}  // namespace Orvalis::Services::UserAuthService
