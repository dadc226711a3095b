/*
 * Checks searching, whole matches, groups, replacement and limits of Regex on UTF-8 text,
 * including text that is not well formed.
 */
#include "orvalis/base/text/regex.h"

#include <gtest/gtest.h>

#include "orvalis/base/error.h"

namespace Orvalis::text {
namespace {

TEST(Regex, TellsASearchFromAWholeMatch) {
  // A whole match of "a|ab" must go on to the second choice after "a" falls short. The $ also
  // matches before a final newline, so there a search succeeds while a whole match fails.
  const struct {
    const char *Pattern, *Text;
    bool Anywhere, Whole;
  } cases[] = {
      {"a|ab", "ab", true, true},
      {"^[0-9]{6}$", "123456\n", true, false},
      {"^[0-9]{6}$", "123456\xFF", false, false},
      {"^(?=.*\\s)", "a\u3000b", true, false},
      {"^.{2}$", "中文", true, true},
      {R"([\w-\.]+@\w+)", "张_a-b.c@Vie\u0302t", true, true},
      {R"([\w-]+\W)", "a-b²", true, true},
      {R"(\\w)", "\\w", true, true},
      {"x*", "", true, true},
  };
  for (const auto& [pattern, text, anywhere, whole] : cases) {
    SCOPED_TRACE(pattern);
    EXPECT_EQ(Regex(pattern).IsMatch(text), anywhere);
    EXPECT_EQ(Regex(pattern).MatchesWhole(text), whole);
  }
  EXPECT_TRUE(Regex("^é$", {.IgnoreCase = true, .Multiline = true}).IsMatch("a\nÉ\nb"));
  EXPECT_THROW(Regex("(a"), ArgumentError);
}

TEST(Regex, FindsGroupsAndByteOffsetsEvenInIllFormedText) {
  const Regex link("<a( href=\\S+?)?>(.*?)</a>(!)?", {.DotAll = true});

  const auto matches = link.FindAll("中\xE4\xB8<a href=x>one\n\xFF</a> <a>two</a>");

  ASSERT_EQ(matches.size(), 2u);
  // Offsets count bytes: three for the first character and two for the broken one.
  EXPECT_EQ(matches[0].Offset, 5u);
  EXPECT_EQ(matches[0].Groups[2].Value, "one\n\xFF");
  EXPECT_EQ(matches[1].Value, "<a>two</a>");
  EXPECT_FALSE(matches[1].Groups[1].Matched || matches[1].Groups[3].Matched);
  EXPECT_FALSE(link.Find("<a>"));
}

TEST(Regex, ReplacesWithGroupsAndStepsOverEmptyMatches) {
  // A group that took no part gives nothing, $$ gives one dollar sign, and $7 stays because there
  // is no such group.
  EXPECT_EQ(Regex("(\\d)(x)?").Replace("a1b2x", "<$1$2|$$1|$7$>"), "a<1|$1|$7$>b<2x|$1|$7$>");
  // Matches fall before the first character, on x, right after x and at the end.
  EXPECT_EQ(Regex("x*").Replace("中x文", "-"), "-中--文-");
}

TEST(Regex, SurvivesLongTextAndGivesUpOnRunawayBacktracking) {
  EXPECT_TRUE(Regex("<.+?>").MatchesWhole("<" + std::string(500'000, 'a') + ">"));
  // The final "!" defeats every way of splitting the letters, and their number grows
  // exponentially.
  EXPECT_THROW(Regex("^(a|aa)+$").IsMatch(std::string(60, 'a') + "!"), TimeoutError);
}

}  // namespace
}  // namespace Orvalis::text
