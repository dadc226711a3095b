#pragma once

#include <optional>

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"

// How an exchange fails:
//
//   the token, the runtime's end   CancelledError
//   the client's time-out          CancelledError <- TimeoutError
//   the network or the server      RequestError <- TransportError
//   a failed handshake             RequestError <- TlsAuthenticationError
//   a refused certificate          RequestError <- TlsAuthenticationError <- TransportError (Trust)
//   a body that does not inflate   io::CompressionError
//   secrets over plain http        InsecureTransportError, before anything is sent
//
// A status is never a failure. Messages name the host at most, since paths and queries can hold secrets.
namespace Orvalis::http {

/// The request could not be made, or its reply did not arrive whole. The cause tells why.
struct ORVALIS_API RequestError : Error {
  using Error::Error;
};

/// No secure connection came about.
struct ORVALIS_API TlsAuthenticationError : Error {
  using Error::Error;
};

/// A request that carries secrets was refused because its URL is plain http. It names the host, never the secret.
struct ORVALIS_API InsecureTransportError : Error {
  using Error::Error;
};

enum class ORVALIS_API TransportFailure {
  Resolve,
  Connect,
  Send,
  Receive,
  /// The server closed the connection before the reply was complete.
  Closed,
  /// The system gave up on the connection; the client's own time-out is a cancellation.
  Timeout,
  Trust,
  /// What came back is not HTTP.
  Protocol,
  TooLarge,
  Other,
};

class ORVALIS_API TransportError : public Error {
 public:
  explicit TransportError(TransportFailure kind, std::string message = {}, std::exception_ptr cause = {})
      : Error(std::move(message), std::move(cause)), kind_(kind) {}

  TransportFailure Kind() const { return kind_; }

 private:
  TransportFailure kind_;
};

/// A `RequestError` with the chain of causes that `kind` calls for.
ORVALIS_API std::exception_ptr MakeRequestError(TransportFailure kind, const std::string& message,
                                                std::exception_ptr cause = {});

/// The kind of the first `TransportError` among `error` and its causes.
ORVALIS_API std::optional<TransportFailure> TransportFailureOf(const std::exception_ptr& error);

}  // namespace Orvalis::http
