#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "orvalis/base/http/server_certificate.h"

struct ssl_ctx_st;
struct x509_store_st;
struct x509_store_ctx_st;

namespace Orvalis::http::transport {

/// Root certificates, parsed once for all connections.
class TrustStore {
 public:
  /// The system's, read at the first handshake.
  TrustStore() = default;
  /// Throws `crypto::CryptoError` if `pem` holds no certificate, or a damaged one.
  explicit TrustStore(std::string_view pem);

  x509_store_st* Get() const;

 private:
  mutable std::once_flag loaded_;
  mutable std::shared_ptr<x509_store_st> store_;
};

/// Judges the server's certificate in the handshakes of one transfer. What it refers to must outlive it.
class TlsCheck {
 public:
  TlsCheck(const std::string& host, const TrustStore& roots, const CertificateValidator& validator)
      : host_(host), roots_(roots), validator_(validator) {}

  bool Install(ssl_ctx_st* context);

  /// What the validator threw, if it did.
  const std::exception_ptr& Failure() const { return failure_; }

 private:
  bool Accepts(x509_store_ctx_st* verification) noexcept;

  const std::string& host_;
  const TrustStore& roots_;
  const CertificateValidator& validator_;
  std::exception_ptr failure_;
};

}  // namespace Orvalis::http::transport
