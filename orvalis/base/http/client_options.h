#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/http/address.h"
#include "orvalis/base/http/server_certificate.h"
#include "orvalis/base/http/uri.h"

namespace Orvalis::http {

/// Picks the address of a new connection to a named host, or nothing to leave that to the host map and the system. It
/// is called on the pool, within the request's time-out, and not for a reused connection, an IP literal or a proxy.
/// Its failure becomes the cause of a `TransportFailure::Resolve`.
using AddressChooser = std::function<Task<std::optional<IpAddress>>(std::string host, std::stop_token stop)>;

/// Whether a redirect from `from` to `to` may be followed, over the rules that every client keeps. Each URL names the
/// host that the server's certificate must bear, which a Host header may have set. It is called on the pool and must
/// not block; what it throws fails the request.
using RedirectRule = std::function<bool(const Uri& from, const Uri& to)>;

/// The content encodings that a client asks for and takes off, together with Content-Encoding and Content-Length.
enum class ORVALIS_API Decoding { None, Gzip, GzipAndDeflate };

/// What is fixed for the life of a client.
struct ORVALIS_API ClientOptions {
  std::optional<Uri> BaseAddress;
  Decoding Decode = Decoding::None;
  /// Up to 20, only to http and https, and never from https to http; any other redirect is handed over as it is. A
  /// request that carries secrets, or has Authorization or Cookie, follows none to another origin, and Host stays with
  /// its origin.
  bool FollowRedirects = true;
  /// Takes the place of the process-wide redirect rule.
  RedirectRule MayRedirect;
  /// An HTTP proxy for every host, local ones too. The environment's proxy variables are never read.
  std::optional<Endpoint> Proxy;
  /// Takes the place of the process-wide validator.
  CertificateValidator Validator;
  AddressChooser ChooseAddress;
  /// The most that is held in memory of one body, after decoding. Reading in chunks or to a file has no limit.
  std::size_t MaxBodySize = std::size_t{64} * 1024 * 1024;
};

}  // namespace Orvalis::http
