/*
 * Makes Ed25519 keys, signs and verifies, each time importing the raw key bytes into an OpenSSL
 * key that lives for one call. Nothing is kept between calls.
 */
#include "orvalis/base/crypto/ed25519.h"

#include <openssl/evp.h>

#include "orvalis/base/crypto/internal/openssl_call.h"
#include "orvalis/base/crypto/random.h"

namespace Orvalis::crypto {
namespace {

using detail::OpenSslCall;
using Key = detail::Owned<EVP_PKEY, EVP_PKEY_free>;
using Context = detail::Owned<EVP_MD_CTX, EVP_MD_CTX_free>;

constexpr const char* kFailure = "The Ed25519 operation failed.";

// Takes the OpenSSL function for a raw private or a raw public key, which share one signature. The
// size is checked first, so that a wrong length gets a message of its own.
Key Import(const OpenSslCall& call, auto create, ByteView key) {
  if (key.size() != kEd25519KeySize) throw CryptoError("An Ed25519 key must have 32 bytes.");
  return Key(call.Check(create(EVP_PKEY_ED25519, nullptr, key.data(), key.size())));
}

}  // namespace

Ed25519KeyPair GenerateEd25519KeyPair() {
  // Any 32 bytes are a valid Ed25519 private key, so random ones need no further test.
  Bytes privateKey = RandomBytes(kEd25519KeySize);
  Bytes publicKey = Ed25519PublicKey(privateKey);
  return {.PrivateKey = std::move(privateKey), .PublicKey = std::move(publicKey)};
}

Bytes Ed25519PublicKey(ByteView privateKey) {
  const OpenSslCall call(kFailure);
  const Key key = Import(call, EVP_PKEY_new_raw_private_key, privateKey);
  Bytes publicKey(kEd25519KeySize);
  // OpenSSL reads the buffer's capacity from this variable and writes back the length used.
  std::size_t size = publicKey.size();
  call.Check(EVP_PKEY_get_raw_public_key(key.get(), publicKey.data(), &size));
  return publicKey;
}

Bytes SignEd25519(ByteView message, ByteView privateKey) {
  const OpenSslCall call(kFailure);
  const Key key = Import(call, EVP_PKEY_new_raw_private_key, privateKey);
  const Context context(call.Check(EVP_MD_CTX_new()));
  // The digest stays null because Ed25519 does its own hashing, and OpenSSL refuses one named
  // here.
  call.Check(EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()));
  Bytes signature(kEd25519SignatureSize);
  std::size_t size = signature.size();
  call.Check(EVP_DigestSign(context.get(), signature.data(), &size, message.data(), message.size()));
  return signature;
}

bool VerifyEd25519(ByteView message, ByteView signature, ByteView publicKey) {
  const OpenSslCall call(kFailure);
  const Key key = Import(call, EVP_PKEY_new_raw_public_key, publicKey);
  const Context context(call.Check(EVP_MD_CTX_new()));
  call.Check(EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()));
  // The result is compared rather than passed to Check: a mismatch or a malformed signature is an
  // answer, not an exception. A bad public key still throws above.
  return EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(), message.size()) == 1;
}

}  // namespace Orvalis::crypto
