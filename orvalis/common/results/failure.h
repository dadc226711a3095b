#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/common/results/error_details.h"
#include "orvalis/common/results/error_text.h"

namespace Orvalis::Services::Core {

/// The usual error value of a `Result`. `Kind` is an enumeration or a small record:
///
///     return TimeResult::Err({.Error = TimeErrorKind::InternalError, .Exception = std::current_exception()});
template <class Kind>
struct ORVALIS_API Failure {
  Kind Error{};
  /// Free text for the caller.
  std::string Description{};
  ErrorDetails Details{};
  /// The cause, if there is one.
  std::exception_ptr Exception{};

  std::optional<std::string> Detail(std::string_view key) const { return FindDetail(Details, key); }

  /// For logs: the kind and the cause. The description and the details stay out, since they can hold tokens.
  std::string ToString() const {
    std::string text = TypeName<Failure>() + ": " + detail::ErrorText(Error, "unknown error") + "\r\n";
    // The chain of causes stands in for a stack trace.
    if (Exception) text += MessageOf(Exception) + "\r\n" + Describe(Exception);
    return text;
  }
};

}  // namespace Orvalis::Services::Core
