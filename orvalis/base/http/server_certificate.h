#pragma once

#include <functional>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/crypto/certificate.h"
#include "orvalis/base/time/date_time.h"

namespace Orvalis::http {

/// What standard validation can find wrong with a chain.
enum class ORVALIS_API ChainError { OutsideValidity, UntrustedRoot, MissingIssuer, BadSignature, Other };

/// What a server presented in a handshake, and what standard validation made of it.
struct ORVALIS_API ServerCertificate {
  /// The name that the certificate must bear, in lower case: that of the Host header if one was set, else the URL's.
  std::string Host;
  /// From the server's own certificate to the root, as far as the chain could be built. Never empty in a handshake.
  std::vector<crypto::Certificate> Chain;
  /// Each kind once, however many certificates it concerns.
  std::vector<ChainError> ChainErrors;
  bool NameMismatch = false;
  /// By the runtime's clock, in UTC.
  DateTime VerificationTime;
};

/// Decides whether a new connection may be used. It can overrule chain errors, but not a name mismatch; to throw is to
/// refuse. It runs where curl is driven, on the thread that carries all transfers and now and then on the pool, and it
/// holds them all up, so it must not block.
using CertificateValidator = std::function<bool(const ServerCertificate&)>;

/// The validator in force when no other is. Give it to a client that the process-wide validator must not reach.
inline bool PassesStandardValidation(const ServerCertificate& certificate) {
  return certificate.ChainErrors.empty() && !certificate.NameMismatch;
}

}  // namespace Orvalis::http
