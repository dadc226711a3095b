#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvalis/account_clients/user/replies.h"
#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/common/results/error_details.h"
#include "orvalis/native_bridge/config/sdk_types.h"

namespace Orvalis::Services::Accounts {
using CoreKit::Config::UniversalSdkType;
}

namespace Orvalis::Services::Accounts::Sdk {

/// The signed-in account.
struct ORVALIS_API User {
  /// Throws `FormatError` for a reply without a profile or a player.
  static User From(const UserAuthService::LoginReply& reply);
  static User From(const UserAuthService::UserProfile& profile, const UserAuthService::Player& player,
                   const std::optional<UserAuthService::LegacyGateway>& legacyGateway = {});

  /// Takes in the details "timeLeft" and "uid" of a ban. One that is no number counts as absent.
  void MarkBanned(const Core::ErrorDetails& details);

  std::int64_t Id = 0;
  /// The reading of a UTC clock, under the device's offset. So it is not the instant of the creation.
  DateTimeOffset CreatedAt{};
  std::optional<std::string> AccountName{};
  std::optional<std::string> Email{};
  std::optional<std::string> Phone{};
  bool IsEmailValidated = false;
  std::optional<UserAuthService::GooglePlayProfile> GooglePlay{};
  std::optional<UserAuthService::AppleProfile> Apple{};
  UserAuthService::AppleGameCenterProfile AppleGameCenter{};
  /// The guest or channel identity behind the login.
  std::optional<UserAuthService::NativeUserInfo> NativeUserInfo{};
  std::optional<UserAuthService::LegacyGateway> LegacyGateway{};
  std::int64_t PlayerId = 0;
  bool BetaAccess = false;
  /// A login or renewal was refused for a ban. The time is as the server sent it, or -1 if it did not.
  bool Banned = false;
  std::int64_t RemainingBanTime = 0;
  /// The login created the account.
  bool IsNewUser = false;

  static constexpr auto kFields = std::tuple{json::Field("Id", &User::Id),
                                             json::Field("CreatedAt", &User::CreatedAt),
                                             json::Field("AccountName", &User::AccountName),
                                             json::Field("Email", &User::Email),
                                             json::Field("Phone", &User::Phone),
                                             json::Field("IsEmailValidated", &User::IsEmailValidated),
                                             json::Field("GooglePlay", &User::GooglePlay),
                                             json::Field("Apple", &User::Apple),
                                             json::Field("AppleGameCenter", &User::AppleGameCenter),
                                             json::Field("NativeUserInfo", &User::NativeUserInfo),
                                             json::Field("LegacyGateway", &User::LegacyGateway),
                                             json::Field("PlayerId", &User::PlayerId),
                                             json::Field("BetaAccess", &User::BetaAccess),
                                             json::Field("Banned", &User::Banned),
                                             json::Field("RemainingBanTime", &User::RemainingBanTime),
                                             json::Field("IsNewUser", &User::IsNewUser)};
};

struct ORVALIS_API Session {
  static Session From(const UserAuthService::SessionInfoLite& sessionInfo);

  /// The bearer token, a secret. Empty without a session.
  std::string Token{};
  /// The reading of a UTC clock.
  DateTime Expire{};
  UniversalSdkType LoginBy = UniversalSdkType::Unknown;

  static constexpr auto kFields =
      std::tuple{json::Field("Token", &Session::Token), json::Field("Expire", &Session::Expire),
                 json::Field("LoginBy", &Session::LoginBy).ByName()};
};

/// The library never stores `Logining`, `ChangeAccountBind`, `Banned` or `Invalid`.
ORVALIS_ENUM(LoginStatus, std::int32_t, UnLogin = 0, LoggedIn = 1, Logining = 2, RegisteSuccess = 3, Registing = 4,
             ChangeAccountBind = 5, Banned = 6, Invalid = 7);
ORVALIS_ENUM(LoginPlaneType, std::int32_t, PhoneOrEmail = 0, EmailOnly = 1);
ORVALIS_ENUM(RegisterPlaneType, std::int32_t, Phone = 0, Email = 1);

/// How the password login window is set up.
struct ORVALIS_API SdkLoginView {
  Sdk::LoginPlaneType LoginPlaneType = Sdk::LoginPlaneType::PhoneOrEmail;
  Sdk::RegisterPlaneType RegisterPlaneType = Sdk::RegisterPlaneType::Phone;
  /// Whether the player may close the window without logging in.
  bool Closable = true;
  /// The account of the last successful password login.
  std::string LastLoginAccount{};
};

/// The whole account state. There is one, in the `AccountStateManager`; results point to it and hold no copy.
struct ORVALIS_API SdkState {
  /// The device's.
  std::string UniqueId{};
  LoginStatus Status = LoginStatus::UnLogin;
  /// The kind of the last login or renewal. A logout leaves it as it is.
  UniversalSdkType CurrentLoginType = UniversalSdkType::Unknown;
  Sdk::User User{};
  Sdk::Session Session{};
  SdkLoginView View{};
};

/// What a login was granted by.
struct ORVALIS_API GrantInfo {
  UniversalSdkType LoginBy = UniversalSdkType::Unknown;
  /// The library does not read it.
  std::optional<std::string> OpenId{};
};

}  // namespace Orvalis::Services::Accounts::Sdk
