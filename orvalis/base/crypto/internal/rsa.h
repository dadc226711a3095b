#pragma once

#include "orvalis/base/bytes.h"
#include "orvalis/base/crypto/crypto_error.h"

namespace Orvalis::crypto {

/// An RSA key's numbers, each big-endian; leading zeros do not matter. A public key has only the first two.
struct RsaKey {
  Bytes Modulus;
  Bytes Exponent;
  Bytes P;
  Bytes Q;
  Bytes DP;
  Bytes DQ;
  Bytes InverseQ;
  Bytes D;
};

/// One block with PKCS#1 v1.5 padding. Throws `CryptoError` for an unusable key, and for data longer than the key's
/// size less 11 bytes.
Bytes EncryptRsa(ByteView plain, const RsaKey& key);

/// Throws `CryptoError` for a key that lacks a number, and for bad padding. Never tell a peer whether this failed:
/// enough such answers let it decrypt other messages.
Bytes DecryptRsa(ByteView cipherText, const RsaKey& key);

}  // namespace Orvalis::crypto
