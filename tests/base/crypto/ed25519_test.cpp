/*
 * Signs and verifies with Ed25519, first against a published vector and then with freshly
 * generated keys. Changes to the message, the signature or the key must each make verification
 * fail.
 */
#include "orvalis/base/crypto/ed25519.h"

#include <gmock/gmock.h>

#include "orvalis/base/text/encoding.h"

namespace Orvalis::crypto {
namespace {

TEST(Ed25519, MatchesThePublishedVectorAndRefusesAnyChange) {
  // RFC 8032, section 7.1, test 2.
  const Bytes privateKey = *text::ParseHex("4cc0bbe6d2fb48242cf0f6ae9e468999c0b87fd57e9eccb90b6ea340e32da108");
  const Bytes publicKey = *text::ParseHex("3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c");
  const Bytes message{0x72};
  Bytes signature = *text::ParseHex(
      "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da"
      "085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00");
  // Ed25519 signatures are deterministic, so signing can be compared byte for byte with the
  // vector.
  EXPECT_EQ(SignEd25519(message, privateKey), signature);
  EXPECT_TRUE(VerifyEd25519(message, signature, publicKey));

  EXPECT_FALSE(VerifyEd25519(Bytes{0x73}, signature, publicKey));
  // A signature of the wrong length is merely invalid and gives false, whereas an unusable public
  // key below is an error and throws.
  EXPECT_FALSE(VerifyEd25519(message, ByteView(signature).first(63), publicKey));
  EXPECT_FALSE(VerifyEd25519(message, {}, publicKey));
  EXPECT_THROW((void)VerifyEd25519(message, signature, {}), CryptoError);
  signature[0] ^= 1;
  EXPECT_FALSE(VerifyEd25519(message, signature, publicKey));
}

TEST(Ed25519, AGeneratedPairVerifiesOnlyItsOwnSignatures) {
  const Ed25519KeyPair keys = GenerateEd25519KeyPair();
  const Bytes signature = SignEd25519(AsBytes("patch"), keys.PrivateKey);
  EXPECT_TRUE(VerifyEd25519(AsBytes("patch"), signature, keys.PublicKey));
  // The second pair is generated here, so its key has no relation to the signature.
  EXPECT_FALSE(VerifyEd25519(AsBytes("patch"), signature, GenerateEd25519KeyPair().PublicKey));
}

}  // namespace
}  // namespace Orvalis::crypto
