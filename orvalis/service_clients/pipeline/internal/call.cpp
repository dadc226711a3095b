/*
 * Carries one service call from request to filled reply. `Perform` sends the request, moves to the
 * pool, lets the client's hook see the response, and then either reads the body into the target or
 * has `Refuse` throw. Refused statuses, unreadable bodies and failed sends become an
 * `ApiException`, while unrelated errors pass through unchanged.
 */
#include "orvalis/service_clients/pipeline/internal/call.h"

#include <string>
#include <utility>

#include "orvalis/common/results/api_exception.h"
#include "orvalis/platform/device/device.h"

namespace Orvalis::Services::detail {
namespace {

using Core::Errors::ApiException;
using Core::Errors::ErrorResponse;

constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kUnauthorized = 401;
constexpr int kNotFound = 404;
constexpr int kServerError = 500;

ApiException NoNetwork() { return {"Network Unreachable", ApiException::kNoNetwork}; }

// A missing network outranks the real cause. Otherwise request errors and cancellations are
// wrapped with the cause kept, so a stopped call also ends as `kSendFailed`; anything else is
// rethrown as it was.
[[noreturn]] void FailToSend(const std::exception_ptr& cause, bool isNotReachable) {
  if (isNotReachable) throw NoNetwork();
  if (!ErrorAs<http::RequestError>(cause) && !ErrorAs<CancelledError>(cause)) std::rethrow_exception(cause);
  throw ApiException("Error making api request", ApiException::kSendFailed, std::nullopt, {}, cause);
}

// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): borrows from Perform, which awaits it
Task<http::Response> Send(const Call& call, http::Request request, std::stop_token stop) {
  // Stands outside the try, so what the hook throws is not turned into a send failure.
  if (call.Rules->PrepareRequest) call.Rules->PrepareRequest(request);
  // Asked once, before sending. A network lost during the send is therefore reported as a failed
  // send.
  const bool isNotReachable = !device::IsNetworkReachable();
  if (isNotReachable && call.Rules->Network == NetworkCheck::BeforeSending) throw NoNetwork();
  try {
    // The await must stay inside the try, or failures of the send would skip the handler.
    co_return co_await call.Http->Open(std::move(request), std::move(stop)).Anywhere();
  } catch (...) {
    FailToSend(std::current_exception(), isNotReachable);
  }
}

// `text` is absent when the response had no body, and empty when its JSON could not be read.
ApiException Failure(std::string_view message, const http::Response& response, std::optional<std::string> text,
                     std::exception_ptr cause = {}) {
  return {message, response.Status(), std::move(text), response.Headers().ToMap(), std::move(cause)};
}

/// Yields the text that a failure is to quote.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): borrows from Perform, which awaits it
Task<std::string> ReadInto(ReplyTarget target, const Call& call, http::Response& response) {
  try {
    auto [object, text] = co_await call.Reader->ReadObjectResponseAsync(response).Anywhere();
    if (object.IsNull()) throw Failure("Response was null which was not expected.", response, std::move(text));
    json::Reader(call.Rules->SerializerSettings).Consume(std::move(object), target.Object, *target.Type);
    // A structured binding is not moved from implicitly, so without the move the text would be
    // copied.
    co_return std::move(text);
  } catch (const json::Error&) {
    throw Failure("Could not deserialize the response body stream as " + target.TypeName() + ".", response, "",
                  std::current_exception());
  }
}

/// Empty for a status that does not come with an error body.
std::string_view MessageForErrorBody(const Call& call, int status) {
  // An empty message also turns off the reading of an error body: a 404 with an empty
  // `NotFoundMessage` ends as an unexpected status.
  if (status == kBadRequest) return call.Rules->BadRequestMessage;
  if (status == kUnauthorized) return "Unauthorized";
  return status == kNotFound ? call.NotFoundMessage : "";
}

// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): borrows from Perform, which awaits it
Task<> Refuse(const Call& call, http::Response& response) {
  const int status = response.Status();
  if (const std::string_view message = MessageForErrorBody(call, status); !message.empty()) {
    ErrorResponse error;
    // If this body is null or unreadable, that failure is thrown with the same status, and
    // `message` is never used.
    std::string text = co_await ReadInto(ReplyTarget::For(error), call, response).Anywhere();
    // The body's code and message are the server's reason, which the game reads among the causes.
    const auto reason = std::make_exception_ptr(Core::Errors::ServerRefusal(error));
    // `reason` had to be built first, since `error` is moved away here.
    throw ApiException(message, status, std::move(text), response.Headers().ToMap(), std::move(error), reason);
  }
  std::optional<std::string> text;
  if (response.HasBody()) text = co_await response.ReadText().Anywhere();
  if (status == kServerError) throw Failure(call.Rules->ServerErrorMessage, response, std::move(text));
  throw Failure("The HTTP status code of the response was not expected (" + std::to_string(status) + ").", response,
                std::move(text));
}

}  // namespace

// The steps borrow from this frame, which waits for each of them.
Task<> Perform(Call call, http::Request request, std::stop_token stop) {
  http::Response response = co_await Send(call, std::move(request), std::move(stop)).Anywhere();
  // The send may resume anywhere; from here on the hook and the JSON work run on the pool.
  co_await SwitchTo(Context::Pool);
  if (call.Rules->ProcessResponse) call.Rules->ProcessResponse(response);
  // Only 200 counts as success, so even a 204 is refused as unexpected. A 200 without a target
  // leaves the body unread.
  if (response.Status() != kOk) {
    co_await Refuse(call, response).Anywhere();
  } else if (call.Target) {
    co_await ReadInto(*call.Target, call, response).Anywhere();
  }
}

}  // namespace Orvalis::Services::detail
