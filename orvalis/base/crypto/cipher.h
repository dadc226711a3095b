#pragma once

#include <array>
#include <cstddef>

#include "orvalis/base/bytes.h"
#include "orvalis/base/crypto/crypto_error.h"

// Symmetric ciphers. An AES key has 16, 24 or 32 bytes. Every failure is a `CryptoError`.
namespace Orvalis::crypto {

/// AES-GCM, the cipher for anything new: a fresh 12-byte nonce, the cipher text, and a 16-byte tag. `context`, such as
/// the name that the value is stored under, is not stored but must be the same when it is opened.
Bytes SealAesGcm(ByteView plain, ByteView key, ByteView context = {});

/// Fails if the key or the context differs, or if any byte was changed.
Bytes OpenAesGcm(ByteView sealed, ByteView key, ByteView context = {});

// The two ciphers below serve file formats and peers that ask for them. They pad by PKCS#7 and authenticate nothing:
// a wrong key usually fails on the padding, but once in some 256 times it gives garbage. AES-ECB is only ever read.

Bytes DecryptAesEcb(ByteView cipherText, ByteView key);

using DesBlock = std::array<std::uint8_t, 8>;

Bytes EncryptDesCbc(ByteView plain, const DesBlock& key, const DesBlock& iv);
Bytes DecryptDesCbc(ByteView cipherText, const DesBlock& key, const DesBlock& iv);

}  // namespace Orvalis::crypto
