#include "orvalis/base/http/errors.h"

namespace Orvalis::http {

std::exception_ptr MakeRequestError(TransportFailure kind, const std::string& message, std::exception_ptr cause) {
  cause = std::make_exception_ptr(TransportError(kind, message, std::move(cause)));
  if (kind == TransportFailure::Trust) cause = std::make_exception_ptr(TlsAuthenticationError(message, cause));
  return std::make_exception_ptr(RequestError(message, cause));
}

std::optional<TransportFailure> TransportFailureOf(const std::exception_ptr& error) {
  const auto* transport = FindError<TransportError>(error);
  return transport ? std::optional(transport->Kind()) : std::nullopt;
}

}  // namespace Orvalis::http
