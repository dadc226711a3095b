#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/common/results/error_details.h"

namespace Orvalis::Services::Core::Errors {

/// The codes that all services share, in `ErrorResponse::Error`. The server sets 1 to 5 and 34; the library sets 30 to
/// 32 for a call that got no answer it could read, 33 for a 429 that came without an error body, and 100 also for a
/// failure of unknown cause. No service client tries a call again; what a caller does, and whether another attempt is
/// safe:
///
/// - `SUCCESS`, no error. A call that succeeded yields its reply and no error body, so a failure holds 0 only where the
///   server's error body said so.
/// - `INVALID_INPUT`, the server refused a field of the request: say so and ask for other input. The same request fails
///   again.
/// - `NOT_FOUND`, what the call names does not exist (a login's account): say so, or offer to create it. Not again.
/// - `ALREADY_EXISTS`, what the call creates is there already (a taken e-mail address): say so. Not again.
/// - `TEMPORARY_UNAVAILABLE`, the service is down for a while: try again after a pause.
/// - `CLOSED`, the service is closed to this game: say so. Not again until the backend opens it.
/// - `NETWORK_UNREACHABLE`, the device has no network, no connection came about, or sending broke off: ask the player
///   to check the network, then try again. A write may have reached the server when sending broke off after it went.
/// - `NETWORK_TIMEOUT`, no reply came in time, or the call was cancelled: the server may have done the work, so try
///   again only a read or a write that the server may see twice.
/// - `NETWORK_UNTRUSTED`, the server's certificate failed the check or the pins: say that the connection is not safe.
///   Not again on the same network, where a portal or someone in between is answering.
/// - `RATE_LIMITED`, the server answered 429: wait for the seconds in the detail "Retry-After", then try again. The
///   detail holds 10 when the server sent no Retry-After, and 0 when its value is no number of seconds (an HTTP date,
///   say); then pause as for `TEMPORARY_UNAVAILABLE`.
/// - `OVERLOAD`, the server is overloaded: try again after a pause that grows with each attempt.
/// - `INTERNAL_ERROR`, the server's own fault, or any other status or local failure (`Exception` then holds it): say
///   that something went wrong, and log `Describe` of the error, which says what. Again at most once, later.
ORVALIS_ENUM(CommonErrorCodes, std::int32_t, SUCCESS = 0, INVALID_INPUT = 1, NOT_FOUND = 2, ALREADY_EXISTS = 3,
             TEMPORARY_UNAVAILABLE = 4, CLOSED = 5, NETWORK_UNREACHABLE = 30, NETWORK_TIMEOUT = 31,
             NETWORK_UNTRUSTED = 32, RATE_LIMITED = 33, OVERLOAD = 34, INTERNAL_ERROR = 100);

/// The backend's error body, or the one that the library makes up for a local failure.
struct ORVALIS_API ErrorResponse {
  /// One of `CommonErrorCodes`, or a code of the service's own.
  std::int32_t Error = 0;
  std::optional<std::string> Msg{};
  std::optional<ErrorDetails> Errordetails{};
  /// The cause of a local failure. It never travels.
  std::exception_ptr Exception{};

  /// Whether `Error` is that code, of whichever enumeration.
  bool Is(NamedEnum auto code) const { return Error == static_cast<std::int32_t>(code); }

  std::optional<std::string> Detail(std::string_view key) const {
    return Errordetails ? FindDetail(*Errordetails, key) : std::nullopt;
  }

  static constexpr auto kFields = std::tuple{json::Field("error", &ErrorResponse::Error).NoNull(),
                                             json::Field("msg", &ErrorResponse::Msg).Optional(),
                                             json::Field("errordetails", &ErrorResponse::Errordetails).Optional()};
};

}  // namespace Orvalis::Services::Core::Errors
