/*
 * Checks conversion, repair, cutting and trimming of UTF-8 text, where positions and lengths for
 * cutting count UTF-16 units.
 */
#include "orvalis/base/text/unicode.h"

#include <gtest/gtest.h>

namespace Orvalis::text {
namespace {

TEST(Unicode, ConvertsBetweenEncodingsAtEveryBoundary) {
  // These are the code points on either side of each change in encoded length and of the surrogate
  // gap, plus the last one.
  constexpr std::string_view kText = "\x7F\u0080\u07FF\u0800\uD7FF\uE000\uFFFF\U00010000\U0010FFFF";
  constexpr std::u16string_view kUnits = u"\x7F\u0080\u07FF\u0800\uD7FF\uE000\uFFFF\U00010000\U0010FFFF";

  EXPECT_TRUE(IsValidUtf8(kText));
  EXPECT_TRUE(ToUtf16(kText) == kUnits);
  EXPECT_EQ(FromUtf16(kUnits), kText);
  EXPECT_EQ(FromCodePoints(ToCodePoints(kText)), kText);
  EXPECT_EQ(Utf16Length(kText), kUnits.size());
  // The first two surrogates are in the wrong order, so each is replaced on its own.
  EXPECT_EQ(FromUtf16(u"\xDE00\xD83Dx\xD83D"), "\uFFFD\uFFFDx\uFFFD");
}

TEST(Unicode, ReplacesEachIllFormedRunOnce) {
  // A sequence that is valid but cut short gives one mark; bytes that could never begin a valid
  // sequence give one each.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"a\xF0\x9F\x98z", "a\uFFFDz"},          // cut short
      {"\xE4\xB8", "\uFFFD"},                  // cut at the end
      {"\xC0\xAF", "\uFFFD\uFFFD"},            // overlong
      {"\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},  // overlong
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"\xF4\x90中", "\uFFFD\uFFFD中"},        // beyond Unicode
      {"seven b\xFF and more", "seven b\uFFFD and more"},
  };
  for (const auto& [text, repaired] : cases) {
    EXPECT_FALSE(IsValidUtf8(text));
    EXPECT_EQ(RepairUtf8(text), repaired);
  }
}

TEST(Unicode, CutsNeverSplitACharacter) {
  constexpr std::string_view kText = "a中😀z";
  // The emoji fills units 2 and 3. A cut ending at 3 drops it, and one starting at 3 skips to z.
  EXPECT_EQ(Utf16Substring(kText, 0, 3), "a中");
  EXPECT_EQ(Utf16Substring(kText, 1, 3), "中😀");
  EXPECT_EQ(Utf16Substring(kText, 3), "z");
  EXPECT_EQ(Utf16Substring(kText, 3, 1), "");
  EXPECT_EQ(Utf16Substring(kText, 9, 1), "");
}

TEST(Unicode, TrimsWhiteSpaceButNotBytesThatResembleIt) {
  EXPECT_EQ(Trim("\u3000\t张 三\u00A0\u2003\r\n"), "张 三");
  EXPECT_EQ(Trim("voilà"), "voilà");  // Ends in A0, like a no-break space.
  EXPECT_TRUE(IsBlank(" \u3000\u0085"));
  // The zero width space is not white space in Unicode.
  EXPECT_FALSE(IsBlank("\u200B"));
  EXPECT_EQ(StripBom("\uFEFF\uFEFF"), "\uFEFF");
}

}  // namespace
}  // namespace Orvalis::text
