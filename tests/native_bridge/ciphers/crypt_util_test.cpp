/*
 * Checks digests, signatures, AES decryption and Base64 decoding against fixed texts, including
 * how each reports bad input.
 */
#include "orvalis/native_bridge/ciphers/crypt_util.h"

#include <gmock/gmock.h>

#include "orvalis/base/crypto/crypto_error.h"
#include "orvalis/base/io/file.h"
#include "orvalis/native_bridge/ciphers/digests.h"
#include "tests/support/test_engine.h"

// The expected texts were made with openssl.
namespace CoreKit::Util {
namespace {

using namespace Orvalis;

TEST(CryptUtil, DigestsAndSignsInTheOrderGiven) {
  EXPECT_EQ(CryptUtil::GetSHA256("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  // "b" stands before "a" on purpose: sorting the pairs would change the signature.
  EXPECT_EQ(CryptUtil::GetSignDefault({{"b", "2"}, {"a", ""}}, "key"), "48be34731193a941440a0d3c197bbd03");

  const test::TempFolder folder;
  // A missing file gives an empty text, not an exception.
  EXPECT_EQ(Utils::CommonUtils::MD5::GetHashFromFile(folder / "a", 2), "");
  io::ReplaceFile(folder / "a", "abc");
  EXPECT_EQ(Utils::CommonUtils::MD5::GetHashFromFile(folder / "a", 2), "af5da9f45af7a300e3aded972f8ff687");
}

TEST(CryptUtil, DeciphersAWebPagesData) {
  // The "_" and the missing padding (43 characters for 32 bytes) belong to the URL form of Base64,
  // which is why DecryptAES refuses the same text below.
  constexpr auto kData = "nphYtCKqliZJJ9u3SLXHocyUOH2CHWX_5zlGFzEYaVo";
  EXPECT_EQ(CryptUtil::DecryptAESBase64URL(kData, "0123456789abcdef"), R"({"gift":"礼包","count":12})");
  // Five bytes are no valid AES key length.
  EXPECT_THROW(CryptUtil::DecryptAESBase64URL(kData, "short"), crypto::CryptoError);
  EXPECT_THROW(CryptUtil::DecryptAES(kData, "0123456789abcdef"), FormatError);
}

TEST(CryptUtil, LogsBase64ThatItCannotDecode) {
  test::TestEngine engine;
  // The bytes are 61 FF; FF is never valid in UTF-8 and becomes U+FFFD, without an error in the
  // log.
  EXPECT_EQ(CryptUtil::DecodeBase64("Yf8="), "a\uFFFD");
  EXPECT_FALSE(CryptUtil::DecodeBase64(""));
  EXPECT_FALSE(CryptUtil::DecodeBase64("a-b"));
  EXPECT_THAT(engine.Console().Errors(),
              testing::ElementsAre("输入字符串为空或null。", "输入的字符串不是有效的Base64格式。"));
}

}  // namespace
}  // namespace CoreKit::Util
