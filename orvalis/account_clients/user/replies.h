/*
 * Models the account service's replies, from single store profiles up to LoginReply, which gathers
 * session, account, channel identity, player and gateway. Each struct lists in kFields which JSON
 * name fills which member. Most parts that may be missing are optionals, to be tested before use,
 * while numbers and flags keep their initial 0 or false when a reply leaves them out.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/native_bridge/config/sdk_types.h"

// What the account service answers. Absent members are never written, so a record that is cached can be read again.
namespace Orvalis::Services::UserAuthService {

// Token can be missing although Uid is there, so check it before building a later request. An
// Expire that was left out is 0, which as Unix time lies in 1970 and so counts as long expired.
struct ORVALIS_API SessionInfoLite {
  std::int64_t Uid = 0;
  /// The bearer token of later requests.
  std::optional<std::string> Token{};
  /// In Unix seconds.
  std::int64_t Expire = 0;

  static constexpr auto kFields = std::tuple{json::Field("uid", &SessionInfoLite::Uid).NoNull(),
                                             json::Field("token", &SessionInfoLite::Token).Optional(),
                                             json::Field("expire", &SessionInfoLite::Expire).NoNull()};
};

// A struct of its own although it holds a single id, because the JSON nests that id in an object:
// googlePlay contains openId, and a flat string would not match.
struct ORVALIS_API GooglePlayProfile {
  std::optional<std::string> OpenId{};

  static constexpr auto kFields = std::tuple{json::Field("openId", &GooglePlayProfile::OpenId).Optional()};
};

// The key is sub, not openId as for Google Play and Bilibili, so code that wants a store's id must
// pick the member by store.
struct ORVALIS_API AppleProfile {
  std::optional<std::string> Sub{};

  static constexpr auto kFields = std::tuple{json::Field("sub", &AppleProfile::Sub).Optional()};
};

// Either member may come without the other; a name is no sign that the id is there.
struct ORVALIS_API BilibiliProfile {
  std::optional<std::string> OpenId{};
  std::optional<std::string> Username{};

  static constexpr auto kFields = std::tuple{json::Field("openId", &BilibiliProfile::OpenId).Optional(),
                                             json::Field("username", &BilibiliProfile::Username).Optional()};
};

// The id is text, although the account's own Id is a number.
struct ORVALIS_API ShangYouProfile {
  std::optional<std::string> ShangYouUid{};

  static constexpr auto kFields = std::tuple{json::Field("shangYouUid", &ShangYouProfile::ShangYouUid).Optional()};
};

/// Both ids are absent for an account that has no such profile.
struct ORVALIS_API AppleGameCenterProfile {
  std::optional<std::string> PlayerId{};
  std::optional<std::string> TeamPlayerId{};

  static constexpr auto kFields = std::tuple{json::Field("playerId", &AppleGameCenterProfile::PlayerId).NoNull(),
                                             json::Field("teamPlayId", &AppleGameCenterProfile::TeamPlayerId).NoNull()};
};

/// An account, and the store identities that are bound to it.
struct ORVALIS_API UserProfile {
  // Kept as a 64-bit integer: a double would round 9007199254740993 to 9007199254740992 and so
  // name another account.
  std::int64_t Id = 0;
  /// In Unix seconds.
  std::int64_t CreatedAt = 0;
  // Is 0 when the reply leaves it out, so test for 0 before treating it as a time.
  std::int64_t DeactivatedAt = 0;
  std::optional<std::string> AccountName{};
  std::optional<std::string> Email{};
  std::optional<std::string> Phone{};
  // False also when the reply does not say, or when the account has no email, so look at Email as
  // well.
  bool IsEmailValidated = false;
  // For these four, an empty optional means that the reply named no such profile. One that is
  // present can still lack its id, since that is optional too, so a caller needs two tests.
  std::optional<GooglePlayProfile> GooglePlay{};
  std::optional<AppleProfile> Apple{};
  std::optional<BilibiliProfile> Bilibili{};
  std::optional<ShangYouProfile> ShangYou{};
  // Not an optional, unlike the four profiles above: the struct is always there, so test its ids
  // instead.
  AppleGameCenterProfile AppleGameCenter{};

  static constexpr auto kFields = std::tuple{json::Field("id", &UserProfile::Id).NoNull(),
                                             json::Field("createdAt", &UserProfile::CreatedAt).NoNull(),
                                             json::Field("deactivatedAt", &UserProfile::DeactivatedAt).NoNull(),
                                             json::Field("accountName", &UserProfile::AccountName).Optional(),
                                             json::Field("email", &UserProfile::Email).Optional(),
                                             json::Field("phone", &UserProfile::Phone).Optional(),
                                             json::Field("isEmailValidated", &UserProfile::IsEmailValidated).NoNull(),
                                             json::Field("googlePlay", &UserProfile::GooglePlay).Optional(),
                                             json::Field("apple", &UserProfile::Apple).Optional(),
                                             json::Field("bilibili", &UserProfile::Bilibili).Optional(),
                                             json::Field("shangYou", &UserProfile::ShangYou).Optional(),
                                             json::Field("appleGameCenter", &UserProfile::AppleGameCenter).Optional()};
};

/// An account's standing in this game.
struct ORVALIS_API Player {
  std::int64_t Id = 0;
  // Text rather than an enum, so a status that this code does not know still reads.
  std::optional<std::string> Status{};
  // Stays false when the reply leaves it out, so access counts only when it is stated.
  bool BetaAccess = false;

  static constexpr auto kFields =
      std::tuple{json::Field("id", &Player::Id).NoNull(), json::Field("status", &Player::Status).Optional(),
                 json::Field("betaAccess", &Player::BetaAccess).NoNull()};
};

/// The guest or channel identity that logged in.
struct ORVALIS_API NativeUserInfo {
  // Travels by name. The numbers of UniversalSdkType and LoginType part ways from 18 on, so a bare
  // number could be taken for the wrong channel.
  CoreKit::Config::UniversalSdkType Type{};
  std::optional<std::string> Id{};
  std::optional<std::string> Name{};
  /// For the channel's agent, when the login is confirmed to it.
  std::optional<std::string> Extra{};

  static constexpr auto kFields = std::tuple{
      json::Field("type", &NativeUserInfo::Type).NoNull().ByName(), json::Field("id", &NativeUserInfo::Id).Optional(),
      json::Field("name", &NativeUserInfo::Name).Optional(), json::Field("extra", &NativeUserInfo::Extra).Optional()};
};

/// Where and how to reach the older gateway.
struct ORVALIS_API LegacyGateway {
  // Host and token are optional separately, so a gateway that is present may still lack one of
  // them; check both before connecting.
  std::optional<std::string> Host{};
  std::optional<std::string> Token{};

  static constexpr auto kFields = std::tuple{json::Field("host", &LegacyGateway::Host).Optional(),
                                             json::Field("token", &LegacyGateway::Token).Optional()};
};

/// Also the reply to reading or changing the profile. Any part may be missing.
struct ORVALIS_API LoginReply {
  std::optional<SessionInfoLite> Session{};
  std::optional<UserProfile> User{};
  std::optional<NativeUserInfo> NativeUser{};
  // The type is qualified because the member bears the same name: inside the struct, plain Player
  // would come to mean the member. LegacyGateway below is written out for the same reason.
  std::optional<UserAuthService::Player> Player{};
  bool IsNewUser = false;
  std::optional<UserAuthService::LegacyGateway> LegacyGateway{};

  static constexpr auto kFields = std::tuple{json::Field("session", &LoginReply::Session).Optional(),
                                             json::Field("user", &LoginReply::User).Optional(),
                                             json::Field("nativeUser", &LoginReply::NativeUser).Optional(),
                                             json::Field("player", &LoginReply::Player).Optional(),
                                             json::Field("isNewUser", &LoginReply::IsNewUser).NoNull(),
                                             json::Field("legacyGateway", &LoginReply::LegacyGateway).Optional()};
};

// Ok starts as false, so a reply that omits it counts as a refusal.
struct ORVALIS_API InspectResult {
  bool Ok = false;

  static constexpr auto kFields = std::tuple{json::Field("ok", &InspectResult::Ok).NoNull()};
};

// The empty kFields gives it the same shape as the other replies, so generic JSON code can take
// it, though nothing of the content is kept.
struct ORVALIS_API LogoutReply {
  static constexpr std::tuple<> kFields{};
};

}  // namespace Orvalis::Services::UserAuthService
