#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/accounts/state/results.h"

namespace Orvalis::Services::Accounts {

struct LoginErrorCodeExtension {
  /// What the player is told. A code without a text of its own reads as an unknown error.
  static std::string Localize(LoginErrorCode code);

  /// What an error body's code means for a login. Most codes without a meaning of their own, the local ones from 10005
  /// to 10009 among them, are an `UnExpectError`.
  static LoginErrorCode FromServerCode(std::int32_t serverCode);
};

/// The device reports no network.
LoginFailure OfflineFailure();
/// The distribution does not allow this kind of login.
LoginFailure UnsupportedKindFailure();
/// Something went wrong that is no refusal of the server's.
LoginFailure UnexpectedFailure(std::exception_ptr cause);

ORVALIS_ENUM(GatewayErrorCode, std::int32_t, InvalidArgument = 10000, Unauthenticated = 10001, FunctionNotFound = 10002,
             UnExpectError = 10003, PlayerHasBeenBanned = 10004, NetworkUnavailable = 10005, Timeout = 10006,
             AlreadyExists = 10007, PlayerBetaAccessNotAvailable = 10010, PlayerBetaAccessExpired = 10011,
             PlayerBetaAccessNotStarted = 10012);

/// The error body of the older gateway. Despite its name it is never thrown.
struct GatewayException {
  /// Throws `json::Error` for a text that is no such record.
  static GatewayException FromJson(std::string_view text);
  static std::optional<GatewayException> TryParse(std::string_view text);

  bool Ok = false;
  GatewayErrorCode ErrorCode{};
  std::string Message{};

  static constexpr auto kFields =
      std::tuple{json::Field("ok", &GatewayException::Ok), json::Field("errorCode", &GatewayException::ErrorCode),
                 json::Field("message", &GatewayException::Message)};
};

}  // namespace Orvalis::Services::Accounts
