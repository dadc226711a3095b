#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"

namespace Orvalis::Services::Core {

/// The outcome of a call: `Data` if `Ok`, else `ErrorCode`. `E` is a 32-bit integer or an enumeration of that size.
template <class T, class E = std::int32_t>
struct ORVALIS_API HttpResult {
  bool Ok = false;
  E ErrorCode{};
  T Data{};
  /// Why the call failed, for a log or a report: absent for a success and when there was no network to send it on.
  std::exception_ptr Exception{};
};

/// The body that a server function sends with an error status.
template <class E = std::int32_t>
struct ORVALIS_API HttpError {
  E errorCode{};
  std::string message{};
  bool ok = false;

  static constexpr auto kFields =
      std::tuple{json::Field("errorCode", &HttpError::errorCode), json::Field("message", &HttpError::message),
                 json::Field("ok", &HttpError::ok)};
};

}  // namespace Orvalis::Services::Core
