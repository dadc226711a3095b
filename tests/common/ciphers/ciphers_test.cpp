/*
 * Compares the ciphers, digests and compression with the openssl, coreutils and gzip commands, so
 * that both directions are checked against an independent implementation. Commands run in the
 * hub's data folder, where the tests also put their files. Failures are checked too: which
 * exception is thrown, what is logged, and when an empty result is returned instead.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "orvalis/base/crypto/base64.h"
#include "orvalis/base/io/compression.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/common/ciphers/digests.h"
#include "orvalis/common/ciphers/text_ciphers.h"
#include "orvalis/common/ciphers/zip_helper.h"
#include "tests/support/shell.h"
#include "tests/support/test_hub.h"

namespace Orvalis::test {
namespace {

using namespace testing;
namespace AccountUtils = Services::Accounts::Utils;

struct Ciphers : Test {
  std::string Shell(const std::string& command) {
    // Trimming drops the newline that commands print. It would also eat whitespace bytes at the
    // ends of binary output.
    return std::string(text::TrimAscii(RunShell(hub.DataFolder(), command)));
  }

  /// The first `count` numbers of key.pem, in the order of PKCS#1, one element to a line.
  std::string XmlKey(std::size_t count, const std::string& prefix = "") {
    // The last eight lines of the listing skip the sequence header and the version number, and sed
    // leaves only the hex digits.
    std::istringstream numbers(Shell("openssl asn1parse -in key.pem | tail -n 8 | sed 's/.*://'"));
    constexpr std::array kNames = {"Modulus", "Exponent", "D", "P", "Q", "DP", "DQ", "InverseQ"};
    std::string elements;
    for (const char* name : std::span(kNames).first(count)) {
      std::string digits;
      numbers >> digits;
      const std::string number = crypto::EncodeBase64(text::ParseHex(digits).value());
      // Inserting at the front reverses the order, so two numbers give Exponent before Modulus.
      // With the line breaks and the optional prefix, this makes the reader find elements by name.
      elements.insert(0, text::Format("<{0}{1}>\n  {2}\n</{0}{1}>", prefix, name, number));
    }
    return text::Format("<{0}RSAKeyValue>{1}</{0}RSAKeyValue>", prefix, elements);
  }

  TestHub hub;
};

TEST_F(Ciphers, DesUsesTheCallersIvAndLogsAFailureInItsOwnFamily) {
  InstallServiceCoreAgents();
  const auto& des = AccountUtils::DESCrypt::Instance();
  // These are the bytes of "key" and "iv", filled up with zeros to the eight bytes that DES takes.
  const std::string cipherText = Shell(
      "printf 明文 | openssl enc -des-cbc -provider legacy -provider default -a "
      "-K 6b65790000000000 -iv 6976000000000000");
  EXPECT_EQ(des.Encrypt("明文", "key", "iv"), cipherText);
  EXPECT_EQ(des.Decrypt(cipherText, "key", "iv"), "明文");
  EXPECT_EQ(des.Encrypt(std::nullopt, "key", "iv"), "");
  EXPECT_EQ(des.Decrypt(std::nullopt, "key", "iv"), "");

  EXPECT_THAT([&] { des.Decrypt("", "key", "iv"); }, ThrowsMessage<crypto::CryptoError>("密钥错误,数据包解密失败."));
  // The failure goes to the log helper of Services; the one in Common must stay empty.
  EXPECT_THAT(Services::Core::Libs::LogHelper::Instance().GetAllLog(), ElementsAre(StartsWith("Decrypt err ")));
  EXPECT_THAT(Log::LogHelper::Instance().GetAllLog(), IsEmpty());
}

TEST_F(Ciphers, RsaWithXmlKeysTalksToOpenSsl) {
  // The traditional form is PKCS#1, which lets asn1parse list the key's numbers directly.
  Shell("openssl genrsa -traditional -out key.pem 1024");
  const auto& rsa = Utils::RSACrypt::Instance();
  const std::string ours = rsa.Encrypt("密码", XmlKey(2, "ds:"));
  EXPECT_EQ(Shell("echo " + ours + " | base64 -d | openssl pkeyutl -decrypt -inkey key.pem"), "密码");
  EXPECT_EQ(rsa.Decrypt(Shell("printf 密码 | openssl pkeyutl -encrypt -inkey key.pem | base64"), XmlKey(8)), "密码");

  // Two numbers make a public key, which cannot decrypt; eight make a private one.
  EXPECT_THROW(rsa.Decrypt(ours, XmlKey(2)), crypto::CryptoError);
  EXPECT_THROW(rsa.Decrypt("?", XmlKey(8)), FormatError);
  EXPECT_THROW(rsa.Encrypt("text", "no key"), crypto::CryptoError);
}

TEST_F(Ciphers, DigestsHaveTheirOwnLetterCase) {
  const auto file = hub.DataFolder() / "abc";
  io::ReplaceFile(file, "abc");
  EXPECT_EQ(Utils::MD5::GetHashFromFile(file), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Utils::SHA1::GetHashFromString("abc", 1), "A9993E364706816ABA3E25717850C26C9CD0D89D");
  // The number is how many times to hash. With zero rounds the text's own bytes come back in hex:
  // "az" is 61 7A.
  EXPECT_EQ(Utils::SHA1::GetHashFromString("az", 0), "617A");
  // The second round hashes the raw digest bytes, not their hex text.
  EXPECT_EQ(Utils::SHA256::GetHashFromFile(file, 2),
            Shell("openssl sha256 -binary abc | sha256sum | cut -c1-64 | tr a-f A-F"));
  // Sixteen bytes make 24 Base64 characters ending in two equals signs, which the expected value
  // lacks.
  EXPECT_EQ(Utils::MD5::GetBase64HashFromString("abc", 2, 2),
            Shell("openssl md5 -binary abc | openssl md5 -binary | base64 | tr -d ="));

  EXPECT_EQ(Utils::MD5::GetHashFromFile(hub.DataFolder() / "missing"), "");
  EXPECT_EQ(Utils::SHA256::GetHashFromFile(hub.DataFolder() / "missing", 1), "");
}

TEST_F(Ciphers, ZipHelperSpeaksGzipWhileItHasAnAgent) {
  auto& zip = Utils::ZipHelper::Instance();
  io::ReplaceFile(hub.DataFolder() / "ours.gz", zip.Compress(AsBytes("ours")).value());
  EXPECT_EQ(Shell("gzip -dc ours.gz"), "ours");

  // The words at both ends keep trimming away from the gzip bytes. Offset 4 and a length shortened
  // by 8 then select just the archive.
  const Bytes framed = ToBytes(Shell("printf head; printf theirs | gzip; printf tail"));
  EXPECT_EQ(zip.Decompress(framed, 4, framed.size() - 8), ToBytes("theirs"));
  // 4 + SIZE_MAX wraps round to 3, so a bounds check on the plain sum would let this through.
  EXPECT_THROW(zip.Decompress(framed, 4, SIZE_MAX), ArgumentOutOfRangeError);
  EXPECT_THROW(zip.Decompress(framed), io::CompressionError);

  zip.Inject(nullptr);
  EXPECT_EQ(zip.Decompress(framed), std::nullopt);
  EXPECT_THAT(hub.Console().Errors(), ElementsAre("Compress fail, zip is null"));
}

}  // namespace
}  // namespace Orvalis::test
