#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/http/headers.h"
#include "orvalis/base/http/status.h"
#include "orvalis/base/http/uri.h"

namespace Orvalis::http {
namespace transport {
class BodyReader;
}

/// A reply, whose body can be read once, by one reader at a time. Dropping it ends a transfer that is still under way,
/// as soon as no read is pending. Reads fail as errors.h describes; after `Client::Send` they complete at once.
class ORVALIS_API Response {
 public:
  Response(Uri url, int status, http::Headers headers, std::shared_ptr<transport::BodyReader> body);
  Response(Response&&) noexcept = default;
  Response& operator=(Response&&) noexcept = default;

  /// The URL that answered, after any redirects.
  const Uri& Url() const { return url_; }

  int Status() const { return status_; }
  bool IsSuccess() const { return IsSuccessStatus(status_); }
  /// For callers to whom every other status is one failure: throws a `RequestError` that names it.
  void RequireSuccess() const;

  /// Names are as the server wrote them, except that the standard ones ("Retry-After", "Content-Encoding", ...) and
  /// "x-trace-id" always come in that spelling.
  const http::Headers& Headers() const { return headers_; }

  /// The Location header, resolved against the URL that answered. Nothing if it is missing, empty or malformed.
  std::optional<Uri> Location() const;

  /// False when the status rules out a body (204, 304). Any other reply has one, if only an empty one.
  bool HasBody() const { return status_ != 204 && status_ != 304; }

  /// The next piece of the body, valid until the next read or the end of this object. Empty at the body's end.
  Task<ByteView> ReadChunk();

  /// The rest of the body. Beyond the client's `MaxBodySize` they fail with `TransportFailure::TooLarge`.
  Task<Bytes> ReadAll();
  /// The bytes as they are: nothing is checked or converted.
  Task<std::string> ReadText();

  /// Writes the rest of the body, on the pool and in constant memory. The file, and its missing folders, are created or
  /// replaced; any failure leaves the old file in place.
  Task<> SaveTo(std::filesystem::path file);

 private:
  Uri url_;
  int status_;
  http::Headers headers_;
  std::shared_ptr<transport::BodyReader> body_;
};

}  // namespace Orvalis::http
