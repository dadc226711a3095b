#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/json/field.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/common/results/error_details.h"

namespace Orvalis::Services::Core::Errors {

/// The codes that all services share. 30 to 33 are set locally, and 100 also for a failure of unknown cause.
ORVALIS_ENUM(CommonErrorCodes, std::int32_t, SUCCESS = 0, INVALID_INPUT = 1, NOT_FOUND = 2, ALREADY_EXISTS = 3,
             TEMPORARY_UNAVAILABLE = 4, CLOSED = 5, NETWORK_UNREACHABLE = 30, NETWORK_TIMEOUT = 31,
             NETWORK_UNTRUSTED = 32, RATE_LIMITED = 33, OVERLOAD = 34, INTERNAL_ERROR = 100);

/// The backend's error body, or the one that the library makes up for a local failure.
struct ErrorResponse {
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
