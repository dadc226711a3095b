/*
 * Brackets OpenSSL calls with a mark on the error queue, set on construction and popped on
 * destruction, even when a failed check throws in between.
 */
#include "orvalis/base/crypto/internal/openssl_call.h"

#include <openssl/err.h>

#include <utility>

#include "orvalis/base/crypto/crypto_error.h"

namespace Orvalis::crypto::detail {

OpenSslCall::OpenSslCall(const char* failure) : failure_(failure) { ERR_set_mark(); }

OpenSslCall::~OpenSslCall() { ERR_pop_to_mark(); }

void OpenSslCall::Check(int status) const {
  if (status <= 0) throw CryptoError(failure_);
}

int OpenSslCall::Length(std::size_t size) const {
  Check(std::in_range<int>(size));
  return static_cast<int>(size);
}

}  // namespace Orvalis::crypto::detail
