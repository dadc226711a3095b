#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/crypto/crypto_error.h"
#include "orvalis/base/time/date_time.h"

namespace Orvalis::crypto {

/// What an X.509 certificate says about itself. Reading one does not verify it.
struct ORVALIS_API Certificate {
  /// The SHA-1 of `Der`, as 40 upper-case hexadecimal digits.
  std::string Thumbprint;
  /// The most specific part first, in UTF-8: "CN=example.com, O=Example, C=CN".
  std::string Subject;
  /// The validity window, in UTC.
  DateTime NotBefore;
  DateTime NotAfter;
  Bytes Der;

  /// Throws `CryptoError` unless the bytes are exactly one certificate.
  static Certificate FromDer(ByteView der);
  /// Reads the first certificate of the text. Throws `CryptoError` if there is none.
  static Certificate FromPem(std::string_view pem);

  bool operator==(const Certificate&) const = default;
};

/// The certificates of a PKCS#12 container, that of its private key first; the key itself is not kept. Throws
/// `CryptoError` for a wrong password and for a container that is damaged, holds no certificate, or is protected by a
/// cipher that OpenSSL has retired (RC2, RC4).
ORVALIS_API std::vector<Certificate> ReadPkcs12(ByteView container, const std::string& password);

}  // namespace Orvalis::crypto
