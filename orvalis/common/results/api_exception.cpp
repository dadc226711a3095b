/*
 * Builds the exception for a failed service call and, when the caller passes no error body, makes
 * one up. The shorter constructor first delegates with an empty body, which stores status,
 * response and headers, and `MakeUpBody` then reads them back through the accessors. The error
 * code follows from the status; only for a failed send does the type of the cause decide.
 */
#include "orvalis/common/results/api_exception.h"

#include <span>

#include "orvalis/base/http/errors.h"
#include "orvalis/base/text/format.h"
#include "orvalis/base/text/number.h"
#include "orvalis/base/text/unicode.h"

namespace Orvalis::Services::Core::Errors {
namespace {

using enum CommonErrorCodes;

// Limits only the quote in the message; `Response()` keeps the full text.
constexpr std::size_t kQuotedResponseLength = 512;
constexpr int kTooManyRequests = 429;
constexpr std::int32_t kDefaultRetrySeconds = 10;

std::string FullMessage(std::string_view message, int statusCode, const std::optional<std::string>& response) {
  const std::string_view quoted = response ? text::Utf16Substring(*response, 0, kQuotedResponseLength) : "(null)";
  return text::Format("{0}\n\nStatus: {1}\nResponse: \n{2}", message, statusCode, quoted);
}

// The span points into `headers`, so it is usable only while that map lives unchanged. A missing
// header gives an empty span.
std::span<const std::string> ValuesOf(const http::HeaderMap& headers, const std::string& name) {
  const auto entry = headers.find(name);
  if (entry == headers.end()) return {};
  return entry->second;
}

std::string TraceId(const http::HeaderMap& headers) {
  const auto values = ValuesOf(headers, "x-trace-id");
  return values.empty() ? "" : values.front();
}

std::int32_t RetrySeconds(const http::HeaderMap& headers) {
  const auto values = ValuesOf(headers, "Retry-After");
  // Of repeated headers the last value counts, whereas `TraceId` takes the first.
  return values.empty() ? kDefaultRetrySeconds : text::ParseNumber<std::int32_t>(values.back()).value_or(0);
}

CommonErrorCodes CodeOf(const http::TransportError& error) {
  if (error.Kind() == http::TransportFailure::Trust) return NETWORK_UNTRUSTED;
  return error.Kind() == http::TransportFailure::Timeout ? NETWORK_TIMEOUT : NETWORK_UNREACHABLE;
}

// The wrapped cause decides here, and one of neither type counts as an unreachable network.
CommonErrorCodes CodeOf(const http::RequestError& error) {
  if (const auto* transport = ErrorAs<http::TransportError>(error.Cause())) return CodeOf(*transport);
  return ErrorAs<http::TlsAuthenticationError>(error.Cause()) ? NETWORK_UNTRUSTED : NETWORK_UNREACHABLE;
}

CommonErrorCodes CodeOfFailedSend(const std::exception_ptr& cause) {
  if (const auto* transport = ErrorAs<http::TransportError>(cause)) return CodeOf(*transport);
  if (ErrorAs<CancelledError>(cause)) return NETWORK_TIMEOUT;
  if (const auto* request = ErrorAs<http::RequestError>(cause)) return CodeOf(*request);
  return INTERNAL_ERROR;
}

// The cause matters only for `kSendFailed`: a 503 caused by a timeout still gives
// `INTERNAL_ERROR`, while -1 with the same cause gives `NETWORK_TIMEOUT`.
CommonErrorCodes CodeOf(int statusCode, const std::exception_ptr& cause) {
  if (statusCode == ApiException::kNoNetwork) return NETWORK_UNREACHABLE;
  if (statusCode == ApiException::kSendFailed) return CodeOfFailedSend(cause);
  return statusCode == kTooManyRequests ? RATE_LIMITED : INTERNAL_ERROR;
}

ErrorResponse MakeUpBody(const ApiException& error) {
  // Without a response the detail "Response" is present but null; without the header "TraceId" is
  // an empty string.
  ErrorDetails details{{"Response", error.Response()}, {"TraceId", TraceId(error.Headers())}};
  if (error.StatusCode() == kTooManyRequests) details["Retry-After"] = std::to_string(RetrySeconds(error.Headers()));
  return {.Error = static_cast<std::int32_t>(CodeOf(error.StatusCode(), error.Cause())),
          .Msg = "Internal server error, status code: " + std::to_string(error.StatusCode()),
          .Errordetails = std::move(details),
          .Exception = error.Cause()};
}

}  // namespace

ServerRefusal::ServerRefusal(const ErrorResponse& body)
    : Error(body.Msg ? text::Format("The server refused with error {0}: {1}", body.Error, *body.Msg)
                     : text::Format("The server refused with error {0}.", body.Error)) {}

ApiException::ApiException(std::string_view message, int statusCode, std::optional<std::string> response,
                           http::HeaderMap headers, std::exception_ptr cause)
    : ApiException(message, statusCode, std::move(response), std::move(headers), ErrorResponse(), std::move(cause)) {
  // Must wait for the delegated constructor, since `MakeUpBody` reads the stored members. The
  // assignment replaces the whole body, so `MakeUpBody` sets "TraceId" again.
  result_ = MakeUpBody(*this);
}

// The base is initialised before the members, so `FullMessage` reads `response` before it is moved
// away.
ApiException::ApiException(std::string_view message, int statusCode, std::optional<std::string> response,
                           http::HeaderMap headers, ErrorResponse result, std::exception_ptr cause)
    : Error(FullMessage(message, statusCode, response), std::move(cause)),
      statusCode_(statusCode),
      response_(std::move(response)),
      headers_(std::move(headers)),
      result_(std::move(result)) {
  if (!result_.Errordetails) result_.Errordetails.emplace();
  // The header's value replaces a "TraceId" that the body already holds.
  result_.Errordetails->insert_or_assign("TraceId", TraceId(headers_));
}

std::string ApiException::ToString() const {
  return text::Format("HTTP Response: \n\n{0}\n\n{1}", response_, Describe(*this));
}

}  // namespace Orvalis::Services::Core::Errors
