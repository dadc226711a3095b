#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvalis::sandbox {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

/// What a server received.
struct Request {
  std::string Method;
  /// As on the request line, query included; a whole URL when the server is asked as a proxy.
  std::string Target;
  /// Percent-decoded, without the query.
  std::string Path;
  /// In the order and spelling of the wire, empty values included.
  HeaderList Headers;
  /// Already inflated if it came with a Content-Encoding.
  std::string Body;
  /// The address on which the server was reached.
  std::string LocalAddress;

  /// The first header of that name, in any letter case.
  std::optional<std::string> Header(std::string_view name) const;
};

/// How a reply goes wrong. A stall lasts until `Server::Release`, the client leaves or the server ends.
/// Mind that a client answers `CutBeforeHeaders` on a connection that it has used before by asking again.
enum class Fault { None, StallBeforeHeaders, StallMidBody, CutBeforeHeaders, CutMidBody };

/// What a server answers: `Reply::Json("{}", 429).With("Retry-After", "7")`, or just `Reply{404}`.
struct Reply {
  int Status = 200;
  /// Sent as it is: never compressed on the way.
  std::string Body;
  HeaderList Headers;
  Fault Failure = Fault::None;
  /// How many times `Body` is sent, so that a huge download costs the server no memory.
  std::size_t Repeat = 1;
  /// Sends `Body` alone, with no status line or headers, and closes the connection.
  bool IsRaw = false;
  /// Sent in place of `Body` when set, so that a large body is not copied for each reply.
  std::shared_ptr<const std::string> SharedBody;

  static Reply Text(std::string body, int status = 200);
  static Reply Json(std::string body, int status = 200);
  static Reply Binary(std::string body, int status = 200);
  static Reply Redirect(std::string location, int status = 302);
  static Reply Raw(std::string bytes);
  static Reply Shared(std::shared_ptr<const std::string> body, int status = 200);

  Reply With(std::string header, std::string value) const;
  Reply With(Fault fault) const;
  Reply Repeated(std::size_t times) const;
  /// The body compressed, with "Content-Encoding: gzip".
  Reply Gzipped() const;
};

/// One gzip member.
std::string Gzip(std::string_view bytes);

}  // namespace Orvalis::sandbox
