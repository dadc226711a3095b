#include "orvalis/base/crypto/certificate.h"

#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <ctime>

#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/crypto/internal/openssl_call.h"
#include "orvalis/base/scope_exit.h"
#include "orvalis/base/text/encoding.h"

namespace Orvalis::crypto {
namespace {

using detail::OpenSslCall;
using detail::Owned;

constexpr const char* kUnreadable = "The certificate cannot be read.";

Bytes DerOf(const OpenSslCall& call, const X509* certificate) {
  const int size = i2d_X509(certificate, nullptr);
  call.Check(size);
  Bytes der(size);
  std::uint8_t* next = der.data();
  call.Check(i2d_X509(certificate, &next));
  return der;
}

std::string SubjectOf(const OpenSslCall& call, const X509* certificate) {
  // RFC 2253 with a space after each comma. Control characters stay escaped, since subjects are logged.
  constexpr unsigned long kStyle =
      (XN_FLAG_RFC2253 & ~XN_FLAG_SEP_MASK & ~ASN1_STRFLGS_ESC_MSB) | XN_FLAG_SEP_CPLUS_SPC;
  const Owned<BIO, BIO_free> buffer(call.Check(BIO_new(BIO_s_mem())));
  call.Check(X509_NAME_print_ex(buffer.get(), X509_get_subject_name(certificate), 0, kStyle) >= 0);
  char* text = nullptr;
  const long size = BIO_get_mem_data(buffer.get(), &text);
  return {text, text + size};
}

DateTime TimeOf(const OpenSslCall& call, const ASN1_TIME* time) {
  std::tm parts{};
  call.Check(ASN1_TIME_to_tm(time, &parts));
  call.Check(parts.tm_year + 1900 >= 1);
  return DateTime::UnixEpoch() + TimeSpan::FromSeconds(timegm(&parts));
}

Certificate Read(const OpenSslCall& call, const X509* certificate) {
  Bytes der = DerOf(call, certificate);
  return {.Thumbprint = text::ToUpperHex(Digest(DigestAlgorithm::Sha1, der)),
          .Subject = SubjectOf(call, certificate),
          .NotBefore = TimeOf(call, X509_get0_notBefore(certificate)),
          .NotAfter = TimeOf(call, X509_get0_notAfter(certificate)),
          .Der = std::move(der)};
}

}  // namespace

Certificate Certificate::FromDer(ByteView der) {
  const OpenSslCall call(kUnreadable);
  const std::uint8_t* next = der.data();
  const Owned<X509, X509_free> certificate(call.Check(d2i_X509(nullptr, &next, call.Length(der.size()))));
  call.Check(next == der.data() + der.size());
  return Read(call, certificate.get());
}

Certificate Certificate::FromPem(std::string_view pem) {
  const OpenSslCall call(kUnreadable);
  const Owned<BIO, BIO_free> source(call.Check(BIO_new_mem_buf(pem.data(), call.Length(pem.size()))));
  // Without a callback, a block marked as encrypted makes OpenSSL ask for a password on the terminal.
  const auto noPassword = [](char*, int, int, void*) { return -1; };
  const Owned<X509, X509_free> certificate(call.Check(PEM_read_bio_X509(source.get(), nullptr, noPassword, nullptr)));
  return Read(call, certificate.get());
}

std::vector<Certificate> ReadPkcs12(ByteView container, const std::string& password) {
  const OpenSslCall call("The PKCS#12 container cannot be opened: the password is wrong or the data is unusable.");
  const std::uint8_t* next = container.data();
  const Owned<PKCS12, PKCS12_free> parsed(call.Check(d2i_PKCS12(nullptr, &next, call.Length(container.size()))));

  EVP_PKEY* key = nullptr;
  X509* own = nullptr;
  STACK_OF(X509)* others = nullptr;
  const ScopeExit release([&] {
    EVP_PKEY_free(key);
    X509_free(own);
    sk_X509_pop_free(others, X509_free);
  });
  call.Check(PKCS12_parse(parsed.get(), password.c_str(), &key, &own, &others));

  std::vector<Certificate> certificates;
  if (own) certificates.push_back(Read(call, own));
  for (int i = 0; i < sk_X509_num(others); ++i) certificates.push_back(Read(call, sk_X509_value(others, i)));
  call.Check(!certificates.empty());
  return certificates;
}

}  // namespace Orvalis::crypto
