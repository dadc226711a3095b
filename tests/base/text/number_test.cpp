/*
 * Checks number parsing, which gives an empty result for text it cannot take whole, and the two
 * ways of printing: FormatNumber with the fewest digits that read back, FormatFixed with a given
 * number of decimals.
 */
#include "orvalis/base/text/number.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvalis::text {
namespace {

TEST(Number, ParsingAllowsSignAndWhiteSpaceButNothingElse) {
  EXPECT_EQ(ParseNumber<std::uint16_t>(" +065535\r\n"), 65535);
  EXPECT_EQ(ParseNumber<std::int64_t>("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(ParseNumber<float>(" -.5e1 "), -5.0f);
  EXPECT_EQ(ParseBool(" tRUE\n"), true);

  for (const char* text : {"", " ", "+", "+-1", "++1", "- 1", "1 2", "1,000", "0x10", "1f", "1e999"}) {
    // The operators test whether a result is present, so a parsed zero or false would count as
    // accepted too. 1e999 must be refused, not turned into infinity.
    EXPECT_FALSE(ParseNumber<int>(text) || ParseNumber<double>(text) || ParseBool(text)) << text;
  }
  for (const char* text : {"65536", "-1", "1.0"}) EXPECT_FALSE(ParseNumber<std::uint16_t>(text)) << text;
}

TEST(Number, PrintsTheShortestTextThatReadsBack) {
  // Small numbers switch to an exponent of at least two digits: 0.0001 stays plain, 1e-5 does not.
  const std::pair<double, const char*> cases[] = {{0, "0"},
                                                  {50, "50"},
                                                  {-12.5, "-12.5"},
                                                  {0.0001, "0.0001"},
                                                  {1e-5, "1E-05"},
                                                  {1e6, "1000000"},
                                                  {1.5e300, "1.5E+300"},
                                                  {0.1 + 0.2, "0.30000000000000004"},
                                                  {-HUGE_VAL, "-Infinity"}};
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(FormatNumber(value), text);
    EXPECT_EQ(ParseNumber<double>(text), value);
  }
  EXPECT_EQ(FormatNumber(0.1f), "0.1");
  // NaN stays out of the table because it never equals itself.
  EXPECT_EQ(FormatNumber(std::nan("")), "NaN");
}

TEST(Number, FixedPointRoundsHalvesAwayFromZero) {
  // Rounding halves to even would turn 2.5 into 2. A result of zero loses its minus sign, and
  // 99.995 carries into a third whole digit.
  const std::tuple<double, int, const char*> cases[] = {{2.5, 0, "3"},         {-0.5, 0, "-1"},  {-0.004, 2, "0.00"},
                                                        {99.995, 2, "100.00"}, {0.05, 1, "0.1"}, {1200, 1, "1200.0"}};
  for (const auto& [value, decimals, text] : cases) EXPECT_EQ(FormatFixed(value, decimals), text);
}

}  // namespace
}  // namespace Orvalis::text
