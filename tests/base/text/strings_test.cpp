/*
 * Checks the plain string helpers, whose letter case covers ASCII only, and the hexadecimal and
 * percent encodings in both directions.
 */
#include "orvalis/base/text/strings.h"

#include <gmock/gmock.h>

#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/encoding.h"

namespace Orvalis::text {
namespace {

using testing::ElementsAre;

TEST(Strings, SplitJoinAndReplaceKeepEmptyPieces) {
  EXPECT_THAT(Split(",a,,b,", ','), ElementsAre("", "a", "", "b", ""));
  EXPECT_THAT(Split("", ','), ElementsAre(""));
  EXPECT_EQ(Join({"", "a", ""}, "::"), "::a::");
  // The search resumes after the inserted text, so only the first two letters are replaced.
  EXPECT_EQ(Replace("aaa", "aa", "aaa"), "aaaa");
  EXPECT_EQ(Replace("abc", "", "x"), "abc");
}

TEST(Strings, LetterCaseIsAsciiOnly) {
  // The signs next to the letter ranges must stay; [ and { differ by the same bit as upper and
  // lower case.
  EXPECT_EQ(ToLower("@AZ[É"), "@az[É");
  EXPECT_EQ(ToUpper("`az{é"), "`AZ{é");
  EXPECT_TRUE(EndsWithIgnoreCase("a.JSON", ".json"));
  EXPECT_FALSE(EndsWithIgnoreCase("n", ".json") || StartsWithIgnoreCase("htt", "http") || EqualsIgnoreCase("[", "{"));
}

TEST(Encoding, HexadecimalBothWays) {
  const Bytes bytes = {0x00, 0xAB, 0x1F};
  EXPECT_EQ(ToHex(bytes), "00ab1f");
  EXPECT_EQ(ToUpperHex(bytes), "00AB1F");
  EXPECT_EQ(ParseHex("00aB1F"), bytes);
  for (const char* digits : {"abc", "0g", "-1", "0x", " 1"}) EXPECT_FALSE(ParseHex(digits)) << digits;
}

TEST(Encoding, PercentEscapesBothWays) {
  EXPECT_EQ(PercentEncode("a b+/~中-_.!"), "a%20b%2B%2F~%E4%B8%AD-_.%21");
  // Decoding runs once, so %2541 gives %41, not A. A plus stays a plus, and broken escapes are
  // kept.
  EXPECT_EQ(PercentDecode("%e4%B8%AD+%2541%zz%4"), "中+%41%zz%4");
}

}  // namespace
}  // namespace Orvalis::text
