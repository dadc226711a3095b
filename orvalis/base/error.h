#pragma once

#include <exception>
#include <string>
#include <utility>

#include "orvalis/base/api.h"

namespace Orvalis {

/// The root of every failure that the library throws. A message never holds a secret.
class ORVALIS_API Error : public std::exception {
 public:
  explicit Error(std::string message = {}, std::exception_ptr cause = {})
      : message_(std::move(message)), cause_(std::move(cause)) {}  // NOLINT(bugprone-throw-keyword-missing): stored

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const { return message_; }

  /// The failure that led to this one, if any.
  const std::exception_ptr& Cause() const { return cause_; }

 private:
  std::string message_;
  std::exception_ptr cause_;
};

/// A caller passed something that the operation cannot take.
struct ORVALIS_API ArgumentError : Error {
  using Error::Error;
};

/// An argument, or the value computed from it, lies outside the permitted range.
struct ORVALIS_API ArgumentOutOfRangeError : ArgumentError {
  using ArgumentError::ArgumentError;
};

/// The operation is not possible in the object's present state.
struct ORVALIS_API InvalidOperationError : Error {
  using Error::Error;
};

/// A value is not of the type that it was asked for as.
struct ORVALIS_API InvalidCastError : Error {
  using Error::Error;
};

/// The object does not offer the operation in any state.
struct ORVALIS_API NotSupportedError : Error {
  using Error::Error;
};

/// A look-up that must succeed found nothing.
struct ORVALIS_API KeyNotFoundError : Error {
  using Error::Error;
};

/// A text or a run of bytes is not in the expected form.
struct ORVALIS_API FormatError : Error {
  using Error::Error;
};

/// The work was stopped by its token, by a deadline or by the end of the runtime.
struct ORVALIS_API CancelledError : Error {
  explicit CancelledError(std::string message = "The operation was cancelled.", std::exception_ptr cause = {})
      : Error(std::move(message), std::move(cause)) {}
};

/// An answer did not come in time.
struct ORVALIS_API TimeoutError : Error {
  explicit TimeoutError(std::string message = "The operation has timed out.", std::exception_ptr cause = {})
      : Error(std::move(message), std::move(cause)) {}
};

/// The thrown object if it is an `E`, else null. It lives as long as `error` does.
template <class E>
const E* ErrorAs(const std::exception_ptr& error) {
  if (!error) return nullptr;
  try {
    std::rethrow_exception(error);
  } catch (const E& match) {
    return &match;
  } catch (...) {
    return nullptr;
  }
}

/// The first `E` among `error` and its causes, or null. It lives as long as `error` does.
template <class E>
const E* FindError(const std::exception_ptr& error) {
  if (const E* match = ErrorAs<E>(error)) return match;
  const Error* outer = ErrorAs<Error>(error);
  return outer ? FindError<E>(outer->Cause()) : nullptr;
}

/// The failure's own message; empty for no failure.
ORVALIS_API std::string MessageOf(const std::exception_ptr& error);

/// For logs: "Type: message", followed by " ---> " and the same for each cause.
ORVALIS_API std::string Describe(const std::exception& error);
ORVALIS_API std::string Describe(const std::exception_ptr& error);

}  // namespace Orvalis
