/*
 * Holds the name tables made by the enum macros against the values the compiler assigns, partly at
 * compile time. EnumName and ParseEnum must undo each other, also for numbers without a name.
 */
#include "orvalis/base/text/enum.h"

#include <gtest/gtest.h>

namespace Orvalis {
namespace {

// Alias shares the value 1 with First, and HEX (7) differs from Hex (31) only in case; the tests
// below rely on both.
ORVALIS_ENUM(Code, std::int16_t, None, First, Negative = -2, AfterNegative, Hex = 0x1F,
             /// A comment, with = signs.
             AfterHex, Alias = 1, Big = 10'000, HEX = 7, );

struct Window {
  ORVALIS_NESTED_ENUM(State, std::uint8_t, Closed = 0, Open);
};

enum class Plain { Value };
static_assert(NamedEnum<Code> && NamedEnum<Window::State> && !NamedEnum<Plain> && !NamedEnum<int>);
// Entries count names, not distinct values, so Alias adds one.
static_assert(EnumEntries<Code>().size() == 9);

TEST(Enum, NamesAgreeWithTheCompilersValues) {
  // Of two names for one value the first declared is printed, so Alias gives "First". The unnamed
  // -77 travels as digits, and only IsDefined tells it apart.
  const std::pair<Code, const char*> cases[] = {{Code::None, "None"},
                                                {Code::Negative, "Negative"},
                                                {Code::AfterNegative, "AfterNegative"},
                                                {Code::Hex, "Hex"},
                                                {Code::AfterHex, "AfterHex"},
                                                {Code::Big, "Big"},
                                                {Code::Alias, "First"},
                                                {Code{-77}, "-77"}};
  for (const auto& [value, name] : cases) {
    EXPECT_EQ(EnumName(value), name);
    EXPECT_EQ(ParseEnum<Code>(name), value);
  }
  EXPECT_TRUE(IsDefined(Code::Big));
  EXPECT_FALSE(IsDefined(Code{-77}));
  EXPECT_EQ(fmt::format("{} {}", Window::State::Open, Window::State{200}), "Open 200");
}

TEST(Enum, ParsingPrefersTheExactCaseAndRefusesWhatDoesNotFit) {
  EXPECT_EQ(ParseEnum<Code>(" alias ", true), Code::Alias);
  EXPECT_EQ(ParseEnum<Code>("HEX", true), Code::HEX);
  // "hex" matches neither spelling exactly, so the first declared, Hex, is taken.
  EXPECT_EQ(ParseEnum<Code>("hex", true), Code::Hex);
  for (const char* text : {"", "open", "Op", "256", "-1", "1.0"}) EXPECT_FALSE(ParseEnum<Window::State>(text)) << text;
}

}  // namespace
}  // namespace Orvalis
