/*
 * Checks how records, which list their members in a static `kFields`, and plain values are read
 * from JSON and written back. Most tests compare the whole text that `Write` gives after a `Read`,
 * so the order of members counts too. `Refusal` and `WriteRefusal` turn a `ShapeError` into its
 * message, and a success into a plain word, so that one comparison covers both outcomes.
 * `ExpectPrintOfTree` compares the two ways of writing, straight to text and through a tree of
 * values.
 */
#include <gmock/gmock.h>

#include <limits>

#include "orvalis/base/json/json.h"
#include "orvalis/base/text/ordered_map.h"

namespace Orvalis::json {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// The values have gaps, so there are numbers without a name, such as 7 and 99 in the tests below.
ORVALIS_ENUM(Channel, std::int32_t, Unknown, Phone = 2, Store = 16);

/// The message of the `ShapeError` that reading gives.
template <class T>
std::string Refusal(std::string_view text, const Settings& settings = {}) {
  try {
    // Only a `ShapeError` is caught, so a syntax error leaves the function and fails the test.
    Read<T>(text, settings);
  } catch (const ShapeError& error) {
    return error.Message();
  }
  return "accepted";
}

struct Session {
  std::int64_t Uid = 0;
  std::optional<std::string> Token;

  static constexpr auto kFields = std::tuple{Field("uid", &Session::Uid).NoNull(), Field("token", &Session::Token)};
};

// Each member starts with a number of its own, so the output shows whether a null was stored or
// the default was kept.
struct Ruled {
  std::optional<int> Plain = 1;
  std::optional<int> Omitted = 2;
  std::optional<int> Optional = 3;
  std::optional<int> NoNull = 4;
  std::optional<int> Required = 5;

  static constexpr auto kFields =
      std::tuple{Field("plain", &Ruled::Plain), Field("omitted", &Ruled::Omitted).OmitNull(),
                 Field("optional", &Ruled::Optional).Optional(), Field("noNull", &Ruled::NoNull).NoNull(),
                 Field("required", &Ruled::Required).Required()};
};

TEST(JsonRecord, AppliesEachMembersRuleForNullAndMissing) {
  EXPECT_EQ(Write(Read<Ruled>(R"({"required":0})")), R"({"plain":1,"omitted":2,"optional":3,"noNull":4,"required":0})");
  // A null is stored in `plain` and `omitted`, though the latter is then not written; for
  // `optional` it counts as missing, and the 3 stays.
  EXPECT_EQ(Write(Read<Ruled>(R"({"plain":null,"omitted":null,"optional":null,"required":0})")),
            R"({"plain":null,"optional":3,"noNull":4,"required":0})");
  EXPECT_EQ(Refusal<Ruled>(R"({"noNull":null,"required":0})"), "At $.noNull: the member may not be null.");
  EXPECT_EQ(Refusal<Ruled>(R"({"required":null})"), "At $.required: the member may not be null.");
  EXPECT_EQ(Refusal<Ruled>("{}"), "At $.required: a required member is missing.");

  // When written, a null is left out for `omitted`, `optional` and `noNull` alike, while
  // `required` refuses to be written without a value.
  EXPECT_EQ(Write(Ruled{{}, {}, {}, {}, 5}), R"({"plain":null,"required":5})");
  EXPECT_THROW(Write(Ruled{.Required = {}}), ShapeError);
}

struct Cased {
  int Lower = 0;
  int Upper = 0;

  static constexpr auto kFields = std::tuple{Field("id", &Cased::Lower), Field("ID", &Cased::Upper)};
};

TEST(JsonRecord, MatchesKeysExactlyThenIgnoringCaseAndSkipsTheRest) {
  // `ID` matches the second field exactly. `Id` matches neither, so the search that ignores case
  // gives it to the first field, `id`. The unknown `other` is skipped with all it holds, and its
  // inner `id` has no effect.
  EXPECT_EQ(Write(Read<Cased>(R"({"ID":2,"other":{"id":[9]},"Id":1})")), R"({"id":1,"ID":2})");
  EXPECT_THAT(Refusal<Cased>(R"({"other":1})", {.RefuseUnknownMembers = true}), StartsWith("At $.other:"));
}

TEST(JsonRecord, IsAbsentForAnEmptyOrNullDocument) {
  EXPECT_FALSE(Read<Session>(""));
  EXPECT_FALSE(Read<Session>("null"));
  EXPECT_TRUE(Read<Session>("{}"));
  // The text has two faults, a missing brace and a `uid` that is no number; the syntax error is
  // the one reported.
  EXPECT_THROW(Read<Session>(R"({"uid":"x")"), SyntaxError);
  EXPECT_THROW(Read<Session>("[]"), ShapeError);
}

TEST(JsonRecord, NamesThePathOfAFaultButNotTheValue) {
  using Sessions = OrderedMap<std::string, std::vector<Session>>;
  // The path uses the declared name `uid` and not the key `UID` from the text, and the message
  // doesn't repeat the value.
  EXPECT_EQ(Refusal<Sessions>(R"({"all":[{},{"UID":"hunter2"}]})"),
            "At $.all[1].uid: expected an integer from -9223372036854775808 to 9223372036854775807.");
  EXPECT_EQ(Refusal<Sessions>(R"({"all":[{"token":["hunter2"]}]})"),
            "At $.all[0].token: expected a string but found an array.");
}

// `Rest` collects the members that match no field. `adult` is computed, so it is written but its
// value is ignored when read, and it doesn't land in `Rest` either.
class Player : public Session {
 public:
  Object Rest;

  bool IsAdult() const { return age_ >= 18; }

 private:
  int age_ = 0;

 public:
  // Stands inside the class so that it may name the private `age_`. The extension is listed before
  // `age`, but its members are written last.
  static constexpr auto kFields = std::tuple_cat(
      Session::kFields,
      std::tuple{Extension(&Player::Rest), Field("age", &Player::age_), Field("adult", &Player::IsAdult)});
};

TEST(JsonRecord, HasInheritedPrivateDerivedAndUndeclaredMembers) {
  Player player = *Read<Player>(R"({"x":[1,null],"adult":false,"age":30,"":2,"uid":"7"})");
  EXPECT_EQ(player.Rest, (Object{{"x", Array{1, nullptr}}, {"", 2}}));

  // A key in `Rest` that repeats a declared member is left out, or the object would hold `uid`
  // twice.
  player.Rest["uid"] = "does not replace the member";
  EXPECT_EQ(Write(player), R"({"uid":7,"token":null,"age":30,"adult":true,"x":[1,null],"":2})");
}

TEST(JsonRecord, CanBeWalkedByOtherLayers) {
  std::vector<std::string_view> names;
  const Session source{7, "t"};
  Session copy;
  // The lambda is generic because the fields differ in type; each call gets one field, in the
  // order of `kFields`.
  ForEachField<Session>([&](const auto& field) {
    names.push_back(field.Name);
    copy.*field.Pointer = source.*field.Pointer;
  });
  EXPECT_THAT(names, ElementsAre("uid", "token"));
  EXPECT_EQ(ToValue(copy), ToValue(source));
}

// Each member starts with content, so the test can tell kept, emptied, merged and replaced apart.
struct Filled {
  std::string Name = "kept";
  std::string Note = "emptied";
  std::vector<int> List{1, 2};
  OrderedMap<std::string, int> Map{{"old", 1}};
  Session Inner{1, "a"};
  std::optional<Session> Maybe = Session{2, "b"};

  static constexpr auto kFields =
      std::tuple{Field("name", &Filled::Name), Field("note", &Filled::Note),   Field("list", &Filled::List),
                 Field("map", &Filled::Map),   Field("inner", &Filled::Inner), Field("maybe", &Filled::Maybe)};
};

TEST(JsonRecord, FillingMergesRecordsAndReplacesCollections) {
  Filled filled;
  // `name` is absent and stays, and the null empties `note`. The list and the map lose their old
  // items, while the records keep what isn't mentioned: `inner` gets uid 5 but keeps token "a",
  // and `maybe` keeps uid 2 and gets token "c".
  Fill(Parse(R"({"note":null,"list":[3],"map":{"new":2},"inner":{"uid":5},"maybe":{"token":"c"}})"), filled);
  EXPECT_EQ(Write(filled), R"({"name":"kept","note":"","list":[3],"map":{"new":2},)"
                           R"("inner":{"uid":5,"token":"a"},"maybe":{"uid":2,"token":"c"}})");
}

struct Link {
  std::shared_ptr<Link> Next;

  static constexpr auto kFields = std::tuple{Field("next", &Link::Next)};
};

TEST(JsonRecord, RefusesToWriteACycle) {
  const auto link = std::make_shared<Link>(*Read<Link>(R"({"next":{"next":null}})"));
  link->Next->Next = link;
  EXPECT_THROW(Write(link), ShapeError);
  // Two shared pointers that hold each other would never be freed, so the cycle is broken by hand.
  link->Next.reset();
}

// Both members can be left out, so the first one written may be either or none, which tests where
// the commas and braces go.
struct Sparse {
  std::optional<int> First;
  std::optional<int> Last;

  static constexpr auto kFields =
      std::tuple{Field("first", &Sparse::First).OmitNull(), Field("last", &Sparse::Last).OmitNull()};
};

/// What `Write` streams against the print of the tree, in either layout, for one value.
template <class T>
void ExpectPrintOfTree(const T& value) {
  for (const Layout layout : {Layout::Compact, Layout::Indented}) {
    EXPECT_EQ(Write(value, layout), Print(ToValue(value), layout)) << Print(ToValue(value), layout);
  }
}

// Takes any callable, so the two ways of writing can be compared by their messages.
std::string WriteRefusal(const auto& write) {
  try {
    write();
  } catch (const ShapeError& error) {
    return error.Message();
  }
  return "written";
}

TEST(JsonText, IsWrittenAsThePrintOfTheTree) {
  ExpectPrintOfTree(Ruled{{}, {}, {}, {}, 5});
  ExpectPrintOfTree(Ruled{1, {}, 3, {}, 5});
  ExpectPrintOfTree(Sparse{});
  // The first member is left out, so no comma may stand before the second.
  ExpectPrintOfTree(Sparse{{}, 2});
  ExpectPrintOfTree(std::vector<Sparse>{{}, {1, {}}, {}});

  // The empty object and the empty array end up in `Rest`, so both layouts have to print them the
  // same way as the tree.
  Player player = *Read<Player>(R"({"age":30,"uid":"7","x":[1,null,{}],"":{"y":[]}})");
  // `\xff` is no valid UTF-8. The test asks only that both ways of writing treat it alike.
  player.Token = "a \"quoted\"\n\x01 \xff text 名";
  ExpectPrintOfTree(player);
  using Nested = OrderedMap<std::string, std::vector<std::optional<std::shared_ptr<Session>>>>;
  ExpectPrintOfTree(
      Nested{{"none", {}}, {"some", {std::nullopt, nullptr, std::make_shared<Session>(Session{1, "t"})}}});
  ExpectPrintOfTree(std::tuple(Channel::Phone, std::array{0.1F, 2.0F}, OrderedMap<int, Value>{{3, Array{}}}));

  const auto link = std::make_shared<Link>();
  link->Next = link;
  EXPECT_EQ(WriteRefusal([&] { Write(link, Layout::Indented); }), WriteRefusal([&] { Print(ToValue(link)); }));
  // The path repeats `next` because the walk has already gone round the cycle before it is
  // refused.
  EXPECT_THAT(WriteRefusal([&] { Write(link); }), StartsWith("At $.next.next."));
  link->Next.reset();
}

TEST(JsonMember, IntegersAreExactAndRangeChecked) {
  EXPECT_EQ(Read<std::int64_t>("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  // This is one past 2^53 in size, which a `double` can't hold, so the digits must not pass
  // through one.
  EXPECT_EQ(Read<std::int64_t>(R"("-9007199254740993")"), -9007199254740993);
  EXPECT_EQ(Read<std::uint64_t>(R"("18446744073709551615")"), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(Read<std::int8_t>("-128"), -128);
  // A fraction or an exponent is accepted as long as the number is whole.
  EXPECT_EQ(Read<int>("2.0e1"), 20);

  for (const char* text : {"2147483648", "-2147483649", "1.5", "1e30", R"("12x")", R"("")", "true", "[]"}) {
    EXPECT_THROW(Read<int>(text), ShapeError) << text;
  }
  // The last number is whole and in range, but written with a fraction; it is refused and not
  // rounded to 9007199254740992.
  for (const char* text : {"9223372036854775808", "-9223372036854775809", "9007199254740993.0"}) {
    EXPECT_THROW(Read<std::int64_t>(text), ShapeError) << text;
  }
  EXPECT_THROW(Read<std::uint64_t>("-1"), ShapeError);
  EXPECT_THROW(Read<std::vector<int>>("[null]"), ShapeError);
}

TEST(JsonMember, FloatsKeepTheirShortestFormAndStayFinite) {
  // A `float` is written with the fewest digits that give it back, so 19.99 doesn't turn into
  // 19.989999771118164, and the whole number 6 becomes 6.0.
  EXPECT_EQ(Write(Read<std::vector<float>>(R"([19.99,6,"0.1",3.4028235e38])")), "[19.99,6.0,0.1,3.4028235E+38]");
  // Too large for a `float`, so it is refused and doesn't become infinity.
  EXPECT_THROW(Read<float>("1e39"), ShapeError);
  EXPECT_THROW(Read<double>(R"("NaN")"), ShapeError);
  EXPECT_THROW(ToValue(std::numeric_limits<float>::infinity()), ShapeError);
}

TEST(JsonMember, ScalarsConvertToText) {
  // A boolean gets a capital letter, and a null becomes an empty string.
  EXPECT_THAT(*Read<std::vector<std::string>>(R"(["a",12,1.5,true,null])"), ElementsAre("a", "12", "1.5", "True", ""));
}

struct Number {
  Channel Kind = Channel::Phone;

  static constexpr auto kFields = std::tuple{Field("kind", &Number::Kind)};
};

struct Names {
  std::optional<std::vector<Channel>> Kinds;
  Number Inner;
  Channel Plain = Channel::Store;

  // `ByName` reaches the items through the `optional` and the vector, but not the members of a
  // nested record: `inner` still writes its `kind` as 2.
  static constexpr auto kFields = std::tuple{Field("kinds", &Names::Kinds).ByName(),
                                             Field("inner", &Names::Inner).ByName(), Field("plain", &Names::Plain)};
};

TEST(JsonMember, EnumerationsReadEitherFormAndAreWrittenAsTheMemberAsks) {
  // Names match in any case, and a number may also come as text. 99 has no name, so it stays a
  // number even where names are asked for.
  EXPECT_EQ(Write(Read<Names>(R"({"kinds":["sToRe",2,"2",99],"plain":"unknown"})")),
            R"({"kinds":["Store","Phone","Phone",99],"inner":{"kind":2},"plain":0})");
  // 4294967296 is 2^32, which would become 0, a valid member, if it were simply cut to 32 bits.
  for (const char* text : {R"("Fax")", "4294967296", "true"}) EXPECT_THROW(Read<Channel>(text), ShapeError) << text;
}

TEST(JsonMember, MapsKeepTheirOrderAndParseTheirKeys) {
  using ByNumber = OrderedMap<std::uint8_t, bool>;
  using ByChannel = OrderedMap<Channel, int>;
  // Spaces and a plus sign around the number of a key are accepted, and the key is written back as
  // `1`.
  EXPECT_EQ(Write(Read<ByNumber>(R"({"20":true," +1 ":false})")), R"({"20":true,"1":false})");
  // Keys are written by name where there is one, without any `ByName`.
  EXPECT_EQ(Write(Read<ByChannel>(R"({"store":1,"2":2,"7":3})")), R"({"Store":1,"Phone":2,"7":3})");
  // 256 doesn't fit the key type, and `1` and `01` are different texts but the same key, so the
  // second is refused.
  for (const char* text : {R"({"x":true})", R"({"256":true})", R"({"1":true,"01":true})"}) {
    EXPECT_THROW(Read<ByNumber>(text), ShapeError) << text;
  }
}

TEST(JsonMember, TuplesAreRecordsAndFixedArraysKeepTheirLength) {
  using Band = std::tuple<int, std::pair<bool, std::string>, std::array<int, 2>>;
  // Items are matched like members, ignoring case, and a missing one keeps its default, as `Item1`
  // does with 0.
  EXPECT_EQ(Write(Read<Band>(R"({"Item3":[1,2],"item2":{"Item1":true}})")),
            R"({"Item1":0,"Item2":{"Item1":true,"Item2":""},"Item3":[1,2]})");
  EXPECT_EQ(Refusal<Band>(R"({"Item3":[1]})"), "At $.Item3: expected 2 items.");
}

TEST(JsonMember, GuidsAndDatesTravelAsText) {
  EXPECT_EQ(Write(Read<Guid>(R"("0F8FAD5B-D9CB-469F-A165-70867728950E")")),
            R"("0f8fad5b-d9cb-469f-a165-70867728950e")");
  EXPECT_EQ(Refusal<Guid>(R"("0F8FAD5B")"), "At $: the text is not a GUID.");

  const std::string dates = R"({"Item1":"2024-03-09T08:05:00","Item2":"2024-03-09T08:05:00.25+08:00"})";
  const auto read = *Read<std::pair<DateTime, DateTimeOffset>>(dates);
  EXPECT_EQ(read.first, DateTime(2024, 3, 9, 8, 5));
  // 08:05:00.25 at +08:00 is 00:05:00.25 in UTC, and the quarter of a second gives the final 250.
  EXPECT_EQ(read.second.ToUnixTimeMilliseconds(), 1709942700250);
  EXPECT_EQ(Write(read), dates);
  // 2023 was no leap year, so a well-formed text still has to be refused.
  EXPECT_EQ(Refusal<DateTime>(R"("2023-02-29")"), "At $: the text is not an ISO 8601 date.");
}

}  // namespace
}  // namespace Orvalis::json
