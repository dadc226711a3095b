#pragma once

#include <cstddef>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/crypto/crypto_error.h"

// Ed25519 signatures (RFC 8032). The algorithm needs a message whole, so for something large the message is its
// SHA-256, which `Digester` and `DigestOfFile` compute in constant memory. A key of another size is a `CryptoError`.
namespace Orvalis::crypto {

inline constexpr std::size_t kEd25519KeySize = 32;
inline constexpr std::size_t kEd25519SignatureSize = 64;

struct ORVALIS_API Ed25519KeyPair {
  Bytes PrivateKey;
  Bytes PublicKey;
};

ORVALIS_API Ed25519KeyPair GenerateEd25519KeyPair();

/// The public key that belongs to a private one.
ORVALIS_API Bytes Ed25519PublicKey(ByteView privateKey);

ORVALIS_API Bytes SignEd25519(ByteView message, ByteView privateKey);

/// False for any signature, of whatever size, that the key's owner did not make for this message.
[[nodiscard]] ORVALIS_API bool VerifyEd25519(ByteView message, ByteView signature, ByteView publicKey);

}  // namespace Orvalis::crypto
