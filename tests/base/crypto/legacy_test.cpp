/*
 * Pins down the output of four older text schemes: DES over text, an XOR scramble, a string hash
 * and repeated MD5. Fixed expected values matter more than round trips here, since a change made
 * alike to both directions would still pass a round trip. Much of the detail lies in how text
 * becomes bytes, often by way of UTF-16 units.
 */
#include <gmock/gmock.h>

#include "orvalis/base/crypto/legacy/repeated_md5.h"
#include "orvalis/base/crypto/legacy/string_hash.h"
#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/base/text/encoding.h"

namespace Orvalis::crypto {
namespace {

// Expected cipher texts come from `openssl enc -des-cbc`, other values from Python.

TEST(DesText, DerivesKeyAndIvFromText) {
  // Only the first eight characters of key and IV count, so the first two rows share one cipher
  // text. In the last row the emoji is two UTF-16 units and becomes two question marks, which
  // pushes the "f" out of the key.
  const struct {
    std::string_view clear, key, iv, cipher;
  } cases[] = {
      {R"({"名":"值"})", "12345678", "abcdefgh", "8I9OJ2bt2sLMU1hGN4tM9Q=="},
      {R"({"名":"值"})", "1234567890", "abcdefghij", "8I9OJ2bt2sLMU1hGN4tM9Q=="},
      {"8 bytes!", "short", "", "BZoH8wg/yvCu+fHKpsC/7Q=="},
      {"", "k", "v", "2yx0zf8oX34="},
      {"text", "a中😀bcdef", "é", "WpSex+i5oCE="},  // As "a???bcde" and "?".
  };
  for (const auto& [clear, key, iv, cipher] : cases) {
    EXPECT_EQ(EncryptDesText(clear, key, iv), cipher) << key;
    EXPECT_EQ(DecryptDesText(cipher, key, iv), clear) << key;
  }
}

TEST(DesText, AlwaysGivesUtf8) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"RAzK3KuguMY=", "hi"},            // Marked as UTF-8.
      {"houlYKYSDj8=", "中a"},           // UTF-16, little-endian.
      {"QqBX0J4bT58=", "中a"},           // UTF-16, big-endian.
      {"nUuhNo6M2+g=", "a\uFFFDb"},      // Ill-formed.
      {"\uFEFFRAzK3KuguMY=\r\n", "hi"},  // Saved by an editor.
  };
  // Whatever encoding the decrypted bytes are in, the result is UTF-8 without a byte order mark,
  // and ill-formed bytes become U+FFFD.
  for (const auto& [cipher, clear] : cases) EXPECT_EQ(DecryptDesText(cipher, "k", "v"), clear) << cipher;
}

TEST(DesText, ReportsEveryFailureAlike) {
  // The inputs fail at different stages: "AAAA" is valid Base64 but gives 3 bytes, less than one
  // 8-byte DES block, and the last text was made under another key.
  for (const char* cipher : {"", "not Base64!", "AAAA", "WpSex+i5oCE="}) {
    EXPECT_THAT([&] { DecryptDesText(cipher, "k", "v"); },
                testing::ThrowsMessage<CryptoError>(testing::StrEq("密钥错误,数据包解密失败.")))
        << cipher;
  }
}

TEST(XorScramble, MixesPasswordUnitsAndPosition) {
  // In the first row 'T' (0x54) with 'p' (0x70) gives 0x24. In the second, 'a' (0x61) becomes 0x4C
  // through 0x2D, the low byte of U+4E2D.
  const struct {
    std::string_view clear, password, hex;
  } cases[] = {
      {"The quick brown fox jumps", "pass", "2408125a11141c1e0365110a07312553170a02431a12101b27"},
      {"abcd", "中Ł", "4c224a2c"},
      {"a", "a", "00"},
  };
  for (const auto& [clear, password, hex] : cases) {
    const std::string scrambled = XorScramble(clear, password);
    EXPECT_EQ(text::ToHex(AsBytes(scrambled)), hex);
    EXPECT_EQ(XorScramble(scrambled, password), clear);
  }
  // 0x61 XOR 0xE9 is 0x88, which is no UTF-8 on its own, so the replacement character appears and
  // the text cannot be restored.
  EXPECT_EQ(XorScramble("a", "é"), "\uFFFD");
  EXPECT_THROW(XorScramble("text", ""), ArgumentError);
}

TEST(StringHash, ReadsTheLowByteOfEachUtf16Unit) {
  static_assert(HashString("") == 0);
  static_assert(HashString("abc") == 0xF5D3E796);
  static_assert(HashString(u"中") == 0xA9EE3033);
  EXPECT_EQ(StringHash::Hash(AsBytes("abc")), 0xF5D3E796);
  // U+4E2D has the low byte 0x2D, which is '-', so the two texts collide.
  EXPECT_EQ(HashString("中"), HashString("-"));
  // The emoji is the surrogate pair D83D DE00, which contributes 0x3D and 0x00.
  EXPECT_EQ(HashString("a😀"), StringHash::Hash(Bytes{'a', 0x3D, 0x00}));
}

TEST(RepeatedMd5, DigestsTheRawDigestAgain) {
  const ByteView abc = AsBytes("abc");
  // With no rounds the input itself comes back, filled with zeros on the left to 16 bytes.
  EXPECT_EQ(RepeatedMd5Hex(abc, 0), "00000000000000000000000000616263");
  EXPECT_EQ(RepeatedMd5Hex(abc, 1), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(RepeatedMd5Hex(abc, 2), "af5da9f45af7a300e3aded972f8ff687");
  // 16 bytes make 24 Base64 characters, and cutting 2 removes the "==". A cut of 25 exceeds the
  // text and is refused.
  EXPECT_EQ(RepeatedMd5Base64(abc, 2, 2), "r12p9Fr3owDjre2XL4/2hw");
  for (const int cut : {-1, 25}) EXPECT_THROW(RepeatedMd5Base64(abc, 2, cut), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace Orvalis::crypto
