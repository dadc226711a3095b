/*
 * Covers AES decryption in ECB mode and sealing and opening in GCM mode. ECB input is produced on
 * the spot by the openssl tool from the same key, while GCM starts from a fixed sealed message and
 * then goes through its own round trip. Both halves end in CryptoError for input that is damaged,
 * cut short or paired with the wrong key or context.
 */
#include "orvalis/base/crypto/cipher.h"

#include <gmock/gmock.h>

#include "orvalis/base/io/file.h"
#include "orvalis/base/text/encoding.h"
#include "tests/support/shell.h"
#include "tests/support/temp_folder.h"

namespace Orvalis::crypto {
namespace {

// 32 bytes, the longest AES key; the shorter sizes take its first 16 or 24 bytes.
const Bytes kKey = ToBytes("0123456789abcdef0123456789abcdef");

/// What OpenSSL makes of `plain` under the first `keySize` bytes of the key.
Bytes OpenSslAesEcb(const test::TempFolder& folder, std::size_t keySize, std::string_view plain) {
  io::ReplaceFile(folder / "plain", plain);
  // The key size in bits picks the cipher, so 16 bytes select aes-128-ecb. The tool adds PKCS#7
  // padding by default.
  return ToBytes(test::RunShell(folder.Path(), "openssl enc -in plain -aes-" + std::to_string(keySize * 8) +
                                                   "-ecb -K " + text::ToHex(ByteView(kKey).first(keySize))));
}

TEST(AesEcb, ReadsWhatOpenSslWritesForEveryKeySize) {
  const test::TempFolder folder;
  // A text of exactly 16 bytes gains a whole block of padding and encrypts to 32 bytes, the case
  // in which a decryptor must drop an entire block.
  for (const auto& [keySize, plain] : {std::pair{16, "exactly 16 bytes"}, {24, ""}, {32, "more than a single block"}}) {
    SCOPED_TRACE(keySize);
    EXPECT_EQ(DecryptAesEcb(OpenSslAesEcb(folder, keySize, plain), ByteView(kKey).first(keySize)), ToBytes(plain));
  }
}

TEST(AesEcb, RefusesBadKeysLengthsAndPadding) {
  const test::TempFolder folder;
  const Bytes cipherText = OpenSslAesEcb(folder, kKey.size(), "exactly 16 bytes");
  // AES keys have 16, 24 or 32 bytes, so 17 fits none of them.
  EXPECT_THROW(DecryptAesEcb(cipherText, ByteView(kKey).first(17)), CryptoError);
  // The first block alone ends in 's', which is no padding.
  for (const std::size_t size : {0, 16, 31}) {
    EXPECT_THROW(DecryptAesEcb(ByteView(cipherText).first(size), kKey), CryptoError) << size;
  }
}

TEST(AesGcm, OpensOnlyWhatIsIntact) {
  // Sealed by Python's cryptography package.
  const Bytes sealed = *text::ParseHex("000102030405060708090a0b4cc5cf13b27dbc1ae038f10cdef84c09c93cb4659c500b");
  const ByteView context = AsBytes("name");
  EXPECT_EQ(OpenAesGcm(sealed, kKey, context), ToBytes("a token"));

  EXPECT_THROW(OpenAesGcm(sealed, kKey, AsBytes("other")), CryptoError);
  EXPECT_THROW(OpenAesGcm(sealed, Bytes(32), context), CryptoError);
  // Flips one bit in every byte and also cuts the message at every shorter length, so no position
  // may escape authentication.
  for (std::size_t i = 0; i < sealed.size(); ++i) {
    Bytes changed = sealed;
    changed[i] ^= 1;
    EXPECT_THROW(OpenAesGcm(changed, kKey, context), CryptoError) << i;
    EXPECT_THROW(OpenAesGcm(ByteView(sealed).first(i), kKey, context), CryptoError) << i;
  }
}

TEST(AesGcm, SealsUnderAFreshNonceEachTime) {
  for (const Bytes& plain : {Bytes(), ToBytes("a token")}) {
    const Bytes sealed = SealAesGcm(plain, kKey, AsBytes("name"));
    // Equal input has to seal differently each time, because reusing a GCM nonce under one key
    // breaks its protection.
    EXPECT_NE(sealed, SealAesGcm(plain, kKey, AsBytes("name")));
    EXPECT_EQ(OpenAesGcm(sealed, kKey, AsBytes("name")), plain);
  }
}

}  // namespace
}  // namespace Orvalis::crypto
