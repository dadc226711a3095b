#include "orvalis/accounts/state/records.h"

#include <string_view>

#include "orvalis/accounts/internal/account_log.h"
#include "orvalis/base/error.h"
#include "orvalis/base/text/number.h"

namespace Orvalis::Services::Accounts::Sdk {
namespace {

DateTime UtcReading(std::int64_t unixSeconds) { return DateTimeOffset::FromUnixTimeSeconds(unixSeconds).ClockTime(); }

std::optional<std::int64_t> NumberIn(const Core::ErrorDetails& details, std::string_view key) {
  return text::ParseNumber<std::int64_t>(Core::FindDetail(details, key).value_or(""));
}

}  // namespace

User User::From(const UserAuthService::LoginReply& reply) {
  if (!reply.User || !reply.Player) throw FormatError("The login reply lacks its user or its player.");
  const UserAuthService::UserProfile& profile = *reply.User;
  return {.Id = profile.Id,
          .CreatedAt = DateTimeOffset(UtcReading(profile.CreatedAt)),
          .AccountName = profile.AccountName,
          .Email = profile.Email,
          .Phone = profile.Phone,
          .IsEmailValidated = profile.IsEmailValidated,
          .GooglePlay = profile.GooglePlay,
          .Apple = profile.Apple,
          .AppleGameCenter = profile.AppleGameCenter,
          .NativeUserInfo = reply.NativeUser,
          .LegacyGateway = reply.LegacyGateway,
          .PlayerId = reply.Player->Id,
          .BetaAccess = reply.Player->BetaAccess,
          .IsNewUser = reply.IsNewUser};
}

User User::From(const UserAuthService::UserProfile& profile, const UserAuthService::Player& player,
                const std::optional<UserAuthService::LegacyGateway>& legacyGateway) {
  AccountLog::Info("[nativeUserInfo] call StateManager.Login from login reply, nativeUserInfo is null");
  return From({.User = profile, .Player = player, .LegacyGateway = legacyGateway});
}

void User::MarkBanned(const Core::ErrorDetails& details) {
  Banned = true;
  RemainingBanTime = NumberIn(details, "timeLeft").value_or(-1);
  Id = NumberIn(details, "uid").value_or(Id);
}

Session Session::From(const UserAuthService::SessionInfoLite& sessionInfo) {
  return {.Token = sessionInfo.Token.value_or(""), .Expire = UtcReading(sessionInfo.Expire)};
}

}  // namespace Orvalis::Services::Accounts::Sdk
