#pragma once

#include <cstdint>

#include "orvalis/base/api.h"
#include "orvalis/base/http/server_certificate.h"
#include "orvalis/base/http/uri.h"
#include "orvalis/base/text/enum.h"

namespace Orvalis::RPC {

/// How `RPCClient`, which offers these members as its own, decides whether to trust a server. The pinned domains and
/// the pins are those of the `BuildSettings`. Safe from any thread.
class ORVALIS_API CertificatePolicy {
 public:
  /// `TrustAll` and `Loose` both mean standard validation: no policy turns it off.
  ORVALIS_NESTED_ENUM(CertificateValidationPolicy, std::int32_t, TrustAll = 0, Loose = 1, ValidateOrvalisHosts = 2);

  /// The strict check: `CheckErrorCodes`, then `CheckCertHashTrusted`.
  static const http::CertificateValidator& GetStrictOrvalisCertificateValidationCallback();

  /// From now on, holds every HTTP client that has no validator of its own to the strict check, and every one that has
  /// no redirect rule of its own to `MayRedirect`.
  static void InstallGlobalStrictOrvalisCertificateValidation();

  /// Whether a redirect from `from` to `to` may be followed: from a pinned host only to another pinned host.
  static bool MayRedirect(const http::Uri& from, const http::Uri& to);

  /// Standard validation, except that the listed expired roots are forgiven.
  static bool CheckErrorCodes(const http::ServerCertificate& certificate);

  /// Whether the chain holds a pin, or the host lies outside the pinned domains.
  static bool CheckCertHashTrusted(const http::ServerCertificate& certificate);
};

}  // namespace Orvalis::RPC
