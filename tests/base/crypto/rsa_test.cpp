/*
 * Exchanges RSA messages with the openssl tool in both directions, then feeds the functions
 * unusable keys and cipher texts. The fixture generates a 1024-bit key per test and copies its
 * numbers into the key structure, so both sides work from the same key.
 */
#include "orvalis/base/crypto/internal/rsa.h"

#include <gmock/gmock.h>

#include <sstream>

#include "orvalis/base/io/file.h"
#include "orvalis/base/text/encoding.h"
#include "tests/support/shell.h"
#include "tests/support/temp_folder.h"

namespace Orvalis::crypto {
namespace {

class Rsa : public testing::Test {
 protected:
  Rsa() {
    Run("openssl genrsa -traditional -out key.pem 1024");
    // The key's integers in the order of PKCS#1, after its version.
    std::istringstream numbers(Run("openssl asn1parse -in key.pem | tail -n 8 | sed 's/.*://'"));
    for (Bytes* number : {&key.Modulus, &key.Exponent, &key.D, &key.P, &key.Q, &key.DP, &key.DQ, &key.InverseQ}) {
      std::string digits;
      numbers >> digits;
      *number = text::ParseHex(digits).value();
    }
  }

  std::string Run(const std::string& command) { return test::RunShell(folder.Path(), command); }

  Bytes OpenSsl(const std::string& options, ByteView input) {
    io::ReplaceFile(folder / "in", input);
    return ToBytes(Run("openssl pkeyutl -inkey key.pem -in in " + options));
  }

  // Carries no private numbers: enough to encrypt, while decryption has to refuse it.
  RsaKey PublicKey() const { return {.Modulus = key.Modulus, .Exponent = key.Exponent}; }

  test::TempFolder folder;
  RsaKey key;
};

TEST_F(Rsa, TalksToOpenSslBothWays) {
  // PKCS#1 v1.5 padding takes at least 11 bytes, so a 128-byte modulus leaves room for 117.
  for (const Bytes& plain : {ToBytes("密码"), Bytes(128 - 11, 'x')}) {
    EXPECT_EQ(OpenSsl("-decrypt", EncryptRsa(plain, PublicKey())), plain);
    EXPECT_EQ(DecryptRsa(OpenSsl("-encrypt", plain), key), plain);
  }
  EXPECT_EQ(DecryptRsa(EncryptRsa({}, key), key), Bytes());
}

TEST_F(Rsa, RefusesLongDataBadKeysAndBadPadding) {
  EXPECT_THROW(EncryptRsa(Bytes(128 - 10), key), CryptoError);
  EXPECT_THROW(EncryptRsa(Bytes(1), {}), CryptoError);
  // A one-byte modulus has no room for the padding, let alone for data.
  EXPECT_THROW(EncryptRsa(Bytes(1), {.Modulus = {0x0F}, .Exponent = {3}}), CryptoError);
  EXPECT_THROW(DecryptRsa(EncryptRsa(Bytes(1), key), PublicKey()), CryptoError);

  // The right length and validly encrypted, but what it decrypts to is 128 bytes of 1 without the
  // expected padding.
  const Bytes unpadded = OpenSsl("-encrypt -pkeyopt rsa_padding_mode:none", Bytes(128, 1));
  for (const Bytes& cipherText : {unpadded, Bytes(), Bytes(129, 1)}) {
    EXPECT_THROW(DecryptRsa(cipherText, key), CryptoError) << cipherText.size();
  }
}

}  // namespace
}  // namespace Orvalis::crypto
