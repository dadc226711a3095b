/*
 * Checks that JSON text becomes the expected tree, that trees print as the expected text, and that
 * bad input ends in SyntaxError or ShapeError. Most parse cases run twice, through Parse on the
 * whole text and through ParseInPieces one byte at a time, so a cut inside a token must not change
 * the outcome. Nested supplies input at and just past kMaxDepth, a limit that the parser and the
 * printer share.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "orvalis/base/json/parse.h"
#include "orvalis/base/json/print.h"

namespace Orvalis::json {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

// The size must be above zero, or the loop never advances. Empty text skips Feed altogether and
// goes straight to Finish.
Value ParseInPieces(std::string_view text, std::size_t size, Trailing trailing = Trailing::Refuse) {
  Parser parser(trailing);
  for (std::size_t at = 0; at < text.size(); at += size) parser.Feed(text.substr(at, size));
  return parser.Finish();
}

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonParse, GivesTheSameTreeWhereverTheInputIsCut) {
  const std::string_view text =
      "\xEF\xBB\xBF \n"
      R"({"z": [true, false, null, {}, []], "名\u00e9": "a\n\ud83d\ude00 😀\/", "min": -9223372036854775808,)"
      R"( "max": 18446744073709551615, "real": [0.30000000000000004, -1.5e-7, 1E2, 1.7976931348623157e308]} )";
  // The largest integer fits only std::uint64_t, and a double would round it, so integers must not
  // pass through floating point.
  const Value expected = Object{{"z", Array{true, false, nullptr, Object(), Array()}},
                                {"名é", "a\n😀 😀/"},
                                {"min", std::numeric_limits<std::int64_t>::min()},
                                {"max", std::numeric_limits<std::uint64_t>::max()},
                                {"real", Array{0.1 + 0.2, -1.5e-7, 100.0, std::numeric_limits<double>::max()}}};
  for (std::size_t size = 1; size <= text.size(); ++size) {
    ASSERT_EQ(Print(ParseInPieces(text, size)), Print(expected)) << size;
  }
  EXPECT_EQ(Parse(text), expected);
  // Nothing closes a bare number, so only Finish can tell that "-12.7" was not yet the end.
  EXPECT_EQ(ParseInPieces("-12.75", 1), Value(-12.75));
}

TEST(JsonParse, ReadsABlankDocumentAsNull) {
  for (const char* text : {"", " \r\n\t", "\xEF\xBB\xBF", "\xEF\xBB\xBF\n", "null"}) {
    EXPECT_TRUE(Parse(text).IsNull()) << text;
    EXPECT_TRUE(ParseInPieces(text, 1).IsNull()) << text;
  }
}

TEST(JsonParse, RefusesWhatIsNotJson) {
  // Nested(kMaxDepth + 1) is balanced, so depth alone condemns it. A byte order mark counts only
  // when complete and at the very start, not after a space.
  const std::string cases[] = {"{",
                               R"({"a":1,})",
                               R"({"a" 1})",
                               "[1 2]",
                               "tru",
                               "01",
                               "1.",
                               "1e999",
                               "NaN",
                               "'a'",
                               "\"a",
                               "\"a\nb\"",
                               R"("\x")",
                               R"("\ud83d")",
                               "\"\xFF\"",
                               "\"\xC3\"",
                               "\"\xC0\xAF\"",
                               "{\"\xE4\":1}",
                               "\"\xED\xA0\x80\"",
                               "\xEF\xBB",
                               "\xEF\xBB{}",
                               "{} x",
                               " \xEF\xBB\xBF{}",
                               Nested(kMaxDepth + 1)};
  for (const std::string& text : cases) {
    EXPECT_THROW(Parse(text), SyntaxError) << text;
    EXPECT_THROW(ParseInPieces(text, 1), SyntaxError) << text;
  }
  // Endless opening brackets must end in an exception, not in an exhausted stack.
  EXPECT_THROW(Parse(std::string(1'000'000, '[')), SyntaxError);
  EXPECT_THAT([] { Parse("\n{\n\"token\": hunter2}"); },
              ThrowsMessage<SyntaxError>(AllOf(HasSubstr("line 3"), Not(HasSubstr("hunter2")))));
}

TEST(JsonParse, CanStopAfterTheFirstValue) {
  // The \xFF is not even valid UTF-8, yet it passes because nothing after the closing brace is
  // examined. Fed in pieces, the parser must accept further Feed calls once it is done.
  const std::string_view text = "{\"a\":1} \xFF{garbage";
  const Value expected = Object{{"a", 1}};
  EXPECT_EQ(Parse(text, Trailing::Ignore), expected);
  EXPECT_EQ(ParseInPieces(text, 1, Trailing::Ignore), expected);

  Parser parser(Trailing::Ignore);
  parser.Feed("{\"a\":1");
  EXPECT_FALSE(parser.Done());
  parser.Feed("}");
  EXPECT_TRUE(parser.Done());
}

TEST(JsonParse, GivesARepeatedKeyItsFirstPlaceAndLastValue) {
  EXPECT_EQ(Print(Parse(R"({"a":1,"b":2,"a":3})")), R"({"a":3,"b":2})");

  // The loop leaves a trailing comma, which the repeated "k0" then follows. The object keeps 100
  // members, with k0 still first but now holding 1.
  std::string large = "{";
  for (int index = 0; index < 100; ++index) large += "\"k" + std::to_string(index) + "\":0,";
  const Value tree = Parse(large + "\"k0\":1}");
  EXPECT_EQ(tree.AsObject().size(), 100);
  EXPECT_EQ(*tree.AsObject().begin(), (Member{"k0", 1}));
}

TEST(JsonPrint, WritesCompactAndIndentedText) {
  // Members print in the order given, not sorted, and empty containers stay on one line even when
  // indented.
  const Value tree = Object{{"b", Array{1, Object{{"c", nullptr}}}}, {"a", Object()}, {"e", Array()}};
  EXPECT_EQ(Print(tree), R"({"b":[1,{"c":null}],"a":{},"e":[]})");
  EXPECT_EQ(Print(tree, Layout::Indented), R"({
  "b": [
    1,
    {
      "c": null
    }
  ],
  "a": {},
  "e": []
})");
}

TEST(JsonPrint, WritesScalars) {
  // 50.0 keeps its fraction, unlike in FormatNumber, and 0.1f must not show the extra digits of
  // its widening to double. The explicit length 9 keeps the final NUL in the string. A character
  // cut short becomes one U+FFFD.
  const std::pair<Value, std::string_view> cases[] = {
      {1.5, "1.5"},
      {50.0, "50.0"},
      {0.1f, "0.1"},
      {1e300, "1E+300"},
      {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
      {"a/b 中文😀", "\"a/b 中文😀\""},
      {std::string("\"\\\b\f\n\r\t\x1F\0", 9), R"("\"\\\b\f\n\r\t\u001f\u0000")"},
      {Object{{"k\xFF", "cut \xE4\xB8"}}, "{\"k\uFFFD\":\"cut \uFFFD\"}"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(Print(value), expected);
}

TEST(JsonPrint, RefusesWhatCouldNotBeReadBack) {
  const Value deepest = Parse(Nested(kMaxDepth));
  EXPECT_EQ(Print(deepest), Nested(kMaxDepth));
  // One more array around the deepest tree exceeds the limit that Parse would enforce on the
  // printed text.
  EXPECT_THROW(Print(Array(1, deepest)), ShapeError);
  EXPECT_THROW(Print(std::nan("")), ShapeError);
}

TEST(JsonValue, IsInspectedAndEditedInPlace) {
  Value tree = Parse(R"({"Id": 1, "id": "x", "on": true, "inner": {"list": [1.5]}})");
  // An exact match wins over the earlier "Id", so this gives "x" and not 1.
  EXPECT_EQ(tree.AsObject().FindIgnoringCase("id")->Text(), "x");
  EXPECT_EQ(tree.AsObject().FindIgnoringCase("ON")->Text(), "True");
  EXPECT_EQ(tree.Find("inner")->Text(), R"({"list":[1.5]})");
  EXPECT_EQ(tree.Find("ON"), nullptr);
  // Looking for a member in a string gives null instead of throwing, whereas AsBool on the same
  // string throws.
  EXPECT_EQ(tree.Find("id")->Find("id"), nullptr);
  EXPECT_THROW(tree.Find("id")->AsBool(), ShapeError);

  // The source lives inside the tree being overwritten, so the assignment must secure it before it
  // releases the old content.
  tree = *tree.Find("inner");
  tree.AsObject()["new"] = 2u;
  EXPECT_TRUE(tree.AsObject().Erase("list"));
  EXPECT_EQ(tree, Parse(R"({"new":2})"));
}

}  // namespace
}  // namespace Orvalis::json
