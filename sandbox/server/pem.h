/*
 * Puts OpenSSL objects into owning pointers and reads certificates and keys from PEM text in
 * memory. Reading returns null on failure, and callers pass what must succeed to `Require`, which
 * throws.
 */
#pragma once

#include <openssl/pem.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace Orvalis::sandbox {

// The deleter is a type without data, so the pointer is no larger than a plain one.
template <class T, auto Free>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;
using OwnedBio = Owned<BIO, BIO_free>;
using OwnedCertificate = Owned<X509, X509_free>;
using OwnedKey = Owned<EVP_PKEY, EVP_PKEY_free>;

// `step` completes the sentence: "open a socket" gives "The sandbox could not open a socket."
inline void Require(bool succeeded, const std::string& step) {
  if (!succeeded) throw std::runtime_error("The sandbox could not " + step + ".");
}

/// `text` must outlive the result.
inline OwnedBio Reader(const std::string& text) {
  return OwnedBio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

/// Null when `pem` holds no further certificate.
inline OwnedCertificate ReadCertificate(const OwnedBio& pem) {
  return OwnedCertificate(PEM_read_bio_X509(pem.get(), nullptr, nullptr, nullptr));
}

inline OwnedKey ReadKey(const OwnedBio& pem) {
  return OwnedKey(PEM_read_bio_PrivateKey(pem.get(), nullptr, nullptr, nullptr));
}

}  // namespace Orvalis::sandbox
