#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"
#include "orvalis/base/http/headers.h"
#include "orvalis/common/results/error_response.h"

namespace Orvalis::Services::Core::Errors {

/// What the server gave as its reason for refusing a call: its error code and message. An `ApiException` that carries
/// the server's error body has it as its cause, so that `Describe` prints it beside the status.
class ORVALIS_API ServerRefusal : public Error {
 public:
  /// From an error body that the server sent. Its details stay out, since they can hold tokens.
  explicit ServerRefusal(const ErrorResponse& body);
};

/// A service call did not end with the expected reply. The message adds the status and the start of the response.
class ORVALIS_API ApiException : public Error {
 public:
  /// The statuses of calls that got no reply: the device has no network, or sending failed.
  static constexpr int kNoNetwork = -100;
  static constexpr int kSendFailed = -1;

  /// Makes up the error body, with the code that the status and the cause call for and the details "Response",
  /// "TraceId" and, for 429, "Retry-After".
  ApiException(std::string_view message, int statusCode, std::optional<std::string> response = {},
               http::HeaderMap headers = {}, std::exception_ptr cause = {});

  /// Keeps the server's error body, and adds only the detail "TraceId". For a body that the server sent, `cause` is its
  /// `ServerRefusal`.
  ApiException(std::string_view message, int statusCode, std::optional<std::string> response, http::HeaderMap headers,
               ErrorResponse result, std::exception_ptr cause = {});

  int StatusCode() const { return statusCode_; }
  const std::optional<std::string>& Response() const { return response_; }
  const http::HeaderMap& Headers() const { return headers_; }

  /// Its `Errordetails` are always there.
  const ErrorResponse& Result() const { return result_; }

  /// The whole response, followed by the failure and its causes.
  std::string ToString() const;

 private:
  int statusCode_;
  std::optional<std::string> response_;
  http::HeaderMap headers_;
  ErrorResponse result_;
};

}  // namespace Orvalis::Services::Core::Errors
