#include "orvalis/base/http/transport/internal/tls_check.h"

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/crypto/internal/openssl_call.h"
#include "orvalis/base/http/address.h"
#include "orvalis/base/scope_exit.h"
#include "orvalis/base/time/clock.h"

namespace Orvalis::http::transport {
namespace {

using crypto::detail::OpenSslCall;
using crypto::detail::Owned;

ChainError KindOf(int error) {
  switch (error) {
    case X509_V_ERR_CERT_NOT_YET_VALID:
    case X509_V_ERR_CERT_HAS_EXPIRED:
      return ChainError::OutsideValidity;
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_CERT_UNTRUSTED:
      return ChainError::UntrustedRoot;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
      return ChainError::MissingIssuer;
    case X509_V_ERR_CERT_SIGNATURE_FAILURE:
      return ChainError::BadSignature;
    default:
      return ChainError::Other;
  }
}

/// Verifies the chain to its end, noting each error instead of stopping at the first.
std::vector<ChainError> Verify(X509_STORE_CTX* verification, DateTime now) {
  // The callback takes no argument of ours.
  static thread_local std::vector<ChainError>* noted = nullptr;
  std::vector<ChainError> errors;
  noted = &errors;
  X509_STORE_CTX_set_time(verification, 0, DateTimeOffset(now).ToUnixTimeSeconds());
  X509_STORE_CTX_set_verify_cb(verification, [](int passed, X509_STORE_CTX* step) {
    const ChainError kind = KindOf(X509_STORE_CTX_get_error(step));
    if (!passed && std::ranges::count(*noted, kind) == 0) noted->push_back(kind);
    return 1;
  });
  if (X509_verify_cert(verification) != 1) errors.push_back(ChainError::Other);
  noted = nullptr;
  return errors;
}

std::vector<crypto::Certificate> ChainOf(X509_STORE_CTX* verification) {
  const OpenSslCall call("The server's certificate chain cannot be read.");
  const STACK_OF(X509)* links = call.Check(X509_STORE_CTX_get0_chain(verification));
  std::vector<crypto::Certificate> chain;
  for (int i = 0; i < sk_X509_num(links); ++i) {
    std::uint8_t* der = nullptr;
    const int size = i2d_X509(sk_X509_value(links, i), &der);
    const ScopeExit release([&] { OPENSSL_free(der); });
    call.Check(size);
    chain.push_back(crypto::Certificate::FromDer(ByteView(der, size)));
  }
  return chain;
}

bool Bears(X509* certificate, const std::string& host) {
  if (IpAddress::TryParse(host)) return X509_check_ip_asc(certificate, host.c_str(), 0) == 1;
  return X509_check_host(certificate, host.data(), host.size(), X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS, nullptr) == 1;
}

}  // namespace

TrustStore::TrustStore(std::string_view pem) : store_(X509_STORE_new(), X509_STORE_free) {
  const OpenSslCall call("The trust roots hold no readable certificate.");
  const Owned<BIO, BIO_free> source(call.Check(BIO_new_mem_buf(pem.data(), call.Length(pem.size()))));
  const auto noPassword = [](char*, int, int, void*) { return -1; };
  STACK_OF(X509_INFO)* blocks = call.Check(PEM_X509_INFO_read_bio(source.get(), nullptr, noPassword, nullptr));
  const ScopeExit release([&] { sk_X509_INFO_pop_free(blocks, X509_INFO_free); });
  for (int i = 0; i < sk_X509_INFO_num(blocks); ++i) {
    if (X509* root = sk_X509_INFO_value(blocks, i)->x509) call.Check(X509_STORE_add_cert(store_.get(), root));
  }
  call.Check(sk_X509_OBJECT_num(X509_STORE_get0_objects(store_.get())));
}

X509_STORE* TrustStore::Get() const {
  std::call_once(loaded_, [this] {
    if (store_) return;
    store_.reset(X509_STORE_new(), X509_STORE_free);
    X509_STORE_set_default_paths(store_.get());
  });
  return store_.get();
}

bool TlsCheck::Install(SSL_CTX* context) {
  // The connection outlives this object, so it must never verify again.
  SSL_CTX_set_options(context, SSL_OP_NO_RENEGOTIATION);
  SSL_CTX_set_cert_verify_callback(
      context,
      [](X509_STORE_CTX* verification, void* self) {
        const bool accepted = static_cast<TlsCheck*>(self)->Accepts(verification);
        if (accepted) {
          X509_STORE_CTX_set_error(verification, X509_V_OK);
        } else if (X509_STORE_CTX_get_error(verification) == X509_V_OK) {
          X509_STORE_CTX_set_error(verification, X509_V_ERR_APPLICATION_VERIFICATION);
        }
        return accepted ? 1 : 0;
      },
      this);
  // A store for verification alone: curl sets flags on the context's main store, and may replace it.
  return SSL_CTX_set1_verify_cert_store(context, roots_.Get()) == 1;
}

bool TlsCheck::Accepts(X509_STORE_CTX* verification) noexcept {
  try {
    ServerCertificate seen{.Host = host_, .VerificationTime = Runtime::Current().GetClock().UtcNow()};
    // "example.com." is the same host to DNS and to curl, and must not slip past a validator that goes by name.
    if (seen.Host.ends_with('.')) seen.Host.pop_back();
    seen.ChainErrors = Verify(verification, seen.VerificationTime);
    seen.NameMismatch = !Bears(X509_STORE_CTX_get0_cert(verification), seen.Host);
    if (!validator_) return PassesStandardValidation(seen);
    seen.Chain = ChainOf(verification);
    return validator_(seen) && !seen.NameMismatch;
  } catch (...) {
    failure_ = std::current_exception();
    return false;
  }
}

}  // namespace Orvalis::http::transport
