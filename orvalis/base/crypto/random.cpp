#include "orvalis/base/crypto/random.h"

#include <openssl/rand.h>

#include "orvalis/base/crypto/internal/openssl_call.h"

namespace Orvalis::crypto {

Bytes RandomBytes(std::size_t count) {
  const detail::OpenSslCall call("The system gives no random bytes.");
  Bytes bytes(count);
  call.Check(RAND_bytes(bytes.data(), call.Length(count)));
  return bytes;
}

}  // namespace Orvalis::crypto
