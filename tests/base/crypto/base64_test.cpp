/*
 * Holds Base64 coding to known pairs in the padded standard alphabet and the unpadded URL-safe
 * one, then to malformed texts that decoding must refuse.
 */
#include "orvalis/base/crypto/base64.h"

#include <gmock/gmock.h>

namespace Orvalis::crypto {
namespace {

TEST(Base64, EncodesAndDecodesBothAlphabets) {
  const struct {
    std::string_view bytes, standard, urlSafe;
  } cases[] = {
      {"", "", ""},
      {"f", "Zg==", "Zg"},
      {"fo", "Zm8=", "Zm8"},
      {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
      {"\xfb\xff\xfe\xff", "+//+/w==", "-__-_w"},
  };
  for (const auto& [bytes, standard, urlSafe] : cases) {
    EXPECT_EQ(EncodeBase64(AsBytes(bytes)), standard);
    EXPECT_EQ(EncodeBase64Url(AsBytes(bytes)), urlSafe);
    EXPECT_EQ(DecodeBase64(standard), ToBytes(bytes));
    EXPECT_EQ(DecodeBase64Url(urlSafe), ToBytes(bytes));
    // The URL-safe decoder also takes the standard alphabet and padding: "+//+/w==" and "-__-_w"
    // give the same bytes.
    EXPECT_EQ(DecodeBase64Url(standard), ToBytes(bytes));
  }
  EXPECT_EQ(DecodeBase64(" Zm9v\r\nYg==\n"), ToBytes("foob"));
}

TEST(Base64, RefusesMalformedText) {
  for (const char* text :
       {"Z", "Zg", "Zg=", "Zg===", "Z===", "====", "Zm8==", "Zg==Zg==", "Z=g=", "Zm9*", "-__-", "Zm中"}) {
    EXPECT_THROW(DecodeBase64(text), FormatError) << text;
  }
  // Five characters leave one over after a group of four, and its 6 bits cannot fill a byte.
  for (const char* text : {"Zm9vY", "Zm9*"}) EXPECT_THROW(DecodeBase64Url(text), FormatError) << text;
}

}  // namespace
}  // namespace Orvalis::crypto
