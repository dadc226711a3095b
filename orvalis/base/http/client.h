#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/http/client_options.h"
#include "orvalis/base/http/errors.h"
#include "orvalis/base/http/request.h"
#include "orvalis/base/http/response.h"
#include "orvalis/base/time/time_span.h"

namespace Orvalis::http {
namespace transport {
struct Call;
struct Profile;
}  // namespace transport

/// Makes HTTP/1.1 requests, any number at once and from any thread, over connections that it keeps for reuse and
/// shares with no other client. It is cheap to create, and its requests run on after it has ended.
///
/// When a kept connection closes before the first byte of the reply, the request, a POST too, goes out again on a new
/// one. Nothing else is retried.
class ORVALIS_API Client {
 public:
  explicit Client(ClientOptions options = {});

  /// Completes when the whole body has arrived, whatever the status; `stop` and the time-out cover all of it. It never
  /// needs the main thread, so it may be waited for there.
  ///
  /// Every failure comes through the task: those in errors.h, `FormatError` for a malformed URL, `ArgumentError` for
  /// another scheme than http or https, and `InvalidOperationError` for a relative URL without a base address. A
  /// request that carries secrets to a plain http URL fails with `InsecureTransportError`, and nothing is sent.
  Task<Response> Send(Request request, std::stop_token stop = {});

  /// Like `Send`, but completes at the headers, and the body then comes only as fast as it is read. From there on
  /// `stop` no longer applies, and the time-out limits each wait for more of the body rather than the whole.
  Task<Response> Open(Request request, std::stop_token stop = {});

  /// Where `reply`, the answer to `request` itself, redirects it, if this client would follow there: by the rules of
  /// `ClientOptions::FollowRedirects` and the redirect rule in force, whether or not it follows redirects itself. For a
  /// caller that follows them on its own. Throws as `Send` fails for a bad URL, and what the redirect rule throws.
  std::optional<Uri> RedirectTarget(Request request, const Response& reply);

  Task<Response> Get(std::string url, std::stop_token stop = {}) {
    return Send(Request::Get(std::move(url)), std::move(stop));
  }

  const std::optional<Uri>& BaseAddress() const { return options_->BaseAddress; }

  /// 100 s at first; nothing means no limit. A request keeps the time-out and default headers that it started with.
  std::optional<TimeSpan> Timeout() const;
  void SetTimeout(std::optional<TimeSpan> timeout);

  Headers DefaultHeaders() const;
  /// Requests see all of the edit or, if it throws, none. `edit` must not call this client.
  void EditDefaultHeaders(const std::function<void(Headers&)>& edit);

 private:
  transport::Call Prepare(Request request);

  const std::shared_ptr<const ClientOptions> options_;
  mutable std::mutex mutex_;  // Guards what follows.
  std::optional<TimeSpan> timeout_ = TimeSpan::FromSeconds(100);
  Headers defaultHeaders_;
  std::shared_ptr<const transport::Profile> profile_;
};

}  // namespace Orvalis::http
