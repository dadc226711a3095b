/*
 * Checks the ways to extend the JSON layer: subtypes chosen by `$type`, converters handed over in
 * the settings, and specialisations of `Codec`. The shapes and the types with their own codecs are
 * declared first, in a namespace of their own, which shows up in the type names that are written.
 * The later tests send values through `Read` and `Write` and compare text, or expect a
 * `ShapeError`.
 */
#include <gmock/gmock.h>

#include "orvalis/base/json/json.h"
#include "orvalis/base/text/ordered_map.h"

namespace Orvalis::shapes {

// Naming `struct Circle` and `struct Group` inside the list also declares them in this namespace,
// so the base can list its subtypes before they are defined.
struct Shape {
  using Subtypes = json::Subtypes<struct Circle, struct Group>;
  virtual ~Shape() = default;
  virtual int Corners() const = 0;

  std::string Kind;

  static constexpr auto kFields = std::tuple{json::Field("kind", &Shape::Kind)};
};

struct Circle : Shape {
  int Corners() const override { return 0; }

  std::int64_t Radius = 0;

  // The inherited members come first, so `kind` is written before `radius`.
  static constexpr auto kFields = std::tuple_cat(Shape::kFields, std::tuple{json::Field("radius", &Circle::Radius)});
};

struct Group : Shape {
  int Corners() const override { return 4; }

  std::vector<std::shared_ptr<Shape>> Parts;

  // Leaves out the fields of `Shape`, so `kind` is not written for a group.
  static constexpr auto kFields = std::tuple{json::Field("parts", &Group::Parts)};
};

// Inherits all it needs to be written as a circle, but is not in the list of subtypes, so it must
// be refused.
struct Unlisted : Circle {};

/// Read from a name, which the context resolves.
struct Reference {
  int Target = 0;
};

/// Read twice from one value.
struct Twins {
  std::vector<int> First;
  std::vector<int> Second;
};

using Targets = OrderedMap<std::string, int>;

}  // namespace Orvalis::shapes

namespace Orvalis::json {

using namespace shapes;

// The context has to hold exactly a `Targets`, or the `any_cast` throws. `Fail` must not return,
// as the line after it dereferences `found`. There is no `Write` here, and writing a `Reference`
// ends in a `ShapeError`.
template <>
struct Codec<Reference> {
  static void Read(const Value& value, Reference& target, Reader& reader) {
    const int* found = std::any_cast<const Targets&>(reader.Options().Context).Find(reader.ExpectString(value));
    if (!found) reader.Fail("there is no such target");
    target.Target = *found;
  }
};

// The second read needs the items that the first one has already visited.
template <>
struct Codec<Twins> {
  static void Read(const Value& value, Twins& target, Reader& reader) {
    reader.Read(value, target.First);
    reader.Read(value, target.Second);
  }
};

namespace {

using testing::StartsWith;
using testing::ThrowsMessage;
using ShapePointer = std::shared_ptr<Shape>;

TEST(JsonSubtypes, AreCreatedByNameAndWrittenWithTheirOwnMembers) {
  const Settings named{.TypeNames = true, .RefuseUnknownMembers = true};
  // Only the last part of the type name counts: the namespace before `Group` and the module after
  // the comma are ignored. `$type` need not come first, and it is not refused as an unknown
  // member.
  const auto shape = Read<ShapePointer>(
      R"({"$type":"Other.Place.Group, Some.Module","parts":[{"radius":3,"$type":"Circle"},null]})", named);

  EXPECT_EQ(Write(shape), R"({"parts":[{"kind":"","radius":3},null]})");
  EXPECT_THAT(Write(shape, named), StartsWith(R"({"$type":"Orvalis.shapes.Group","parts":[{"$type":)"));
  EXPECT_EQ(Write(Read<ShapePointer>(Write(shape, named), named)), Write(shape));
}

TEST(JsonSubtypes, AreLimitedToThoseListed) {
  const Settings named{.TypeNames = true};
  // `SemiCircle` ends in a listed name, but names must match as a whole.
  for (const char* text : {R"({"$type":"Unlisted"})", R"({"$type":"SemiCircle"})", R"({"$type":1})", "{}"}) {
    EXPECT_THROW(Read<ShapePointer>(text, named), ShapeError) << text;
  }
  // `Group` is a listed shape but no `Circle`, so the pointer couldn't hold it.
  EXPECT_THROW(Read<std::shared_ptr<Circle>>(R"({"$type":"Group"})", named), ShapeError);
  // Without `TypeNames` the name is not used, and a `Shape` itself is abstract.
  EXPECT_THROW(Read<ShapePointer>(R"({"$type":"Circle"})"), ShapeError);
  EXPECT_THROW(Write(ShapePointer(std::make_shared<Unlisted>())), ShapeError);
}

// Chooses the type by the content; anything but "round", or no `kind`, gives a group. It reads a
// pointer to the subtype, which is a different type from `ShapePointer`, so the converter isn't
// called again for the same value.
struct ByKind : ConverterFor<ShapePointer> {
  void ReadJson(const Value& value, ShapePointer& target, Reader& reader) const override {
    const Value* kind = value.Find("kind");
    target = kind && *kind == "round" ? ShapePointer(reader.ReadNew<std::shared_ptr<Circle>>(value))
                                      : reader.ReadNew<std::shared_ptr<Group>>(value);
  }
};

struct QuotedLongs : ConverterFor<std::int64_t> {
  // Reading goes the usual way, so `ReadJson` must never be reached and reports a failure if it
  // is.
  bool CanRead() const override { return false; }
  void ReadJson(const Value&, std::int64_t&, Reader&) const override { ADD_FAILURE(); }
  Value WriteJson(const std::int64_t& source, Writer&) const override { return std::to_string(source); }
};

TEST(JsonConverter, ReachesNestedValuesOfItsTypeOnly) {
  // `QuotedLongs` must reach the signed numbers inside the circle and inside the `optional`, but
  // not the unsigned 3, which stays without quotes.
  const Settings settings{.Converters = {std::make_shared<ByKind>(), std::make_shared<QuotedLongs>()}};
  using Drawing = std::tuple<OrderedMap<int, ShapePointer>, std::optional<std::int64_t>, std::uint64_t>;
  const auto drawing =
      Read<Drawing>(R"({"Item1":{"1":{"parts":[{"kind":"round","radius":-1}]}},"Item2":2,"Item3":3})", settings);

  EXPECT_EQ(Write(drawing, settings),
            R"({"Item1":{"1":{"parts":[{"kind":"round","radius":"-1"}]}},"Item2":"2","Item3":3})");
}

struct SkipOddKeys : Converter {
  // Goes by the description of the type and not by one C++ type, so it claims maps whatever their
  // values are, as long as the keys aren't text.
  bool CanConvert(const Type& type) const override { return type.Map && type.Map->KeyKind != MapType::Key::Text; }
  void Read(const Value& value, void* target, const Type& type, Reader& reader) const override {
    // The result of `ReadEntry` is ignored, so an entry whose key doesn't parse is dropped: `x` is
    // no `short`, and only `2` is left.
    for (const Member& entry : reader.ExpectObject(value)) type.Map->ReadEntry(entry, target, reader);
  }
};

TEST(JsonConverter, CanClaimAFamilyOfMaps) {
  const Settings settings{.Converters = {std::make_shared<SkipOddKeys>()}};
  using Maps = OrderedMap<std::string, OrderedMap<short, int>>;
  EXPECT_EQ(Write(Read<Maps>(R"({"a":{"x":1,"2":2}})", settings), settings), R"({"a":{"2":2}})");
}

TEST(JsonCodec, AddsATypeThatUsesTheContext) {
  const Settings settings{.Context = Targets{{"title", 7}}};
  EXPECT_EQ(Read<std::vector<Reference>>(R"(["title"])", settings)->front().Target, 7);
  // The codec gives only the reason; the reader adds the path of the item it was reading.
  EXPECT_THAT([&] { Read<std::vector<Reference>>(R"(["title","x"])", settings); },
              ThrowsMessage<ShapeError>("At $[1]: there is no such target."));
  EXPECT_THROW(Write(Reference()), ShapeError);
}

// Calls the default reading twice on one value, so items freed by the first pass would be missing
// in the second.
struct ReadsTwice : ConverterFor<std::vector<int>> {
  void ReadJson(const Value& value, std::vector<int>& target, Reader& reader) const override {
    ConverterFor::ReadJson(value, target, reader);
    ConverterFor::ReadJson(value, target, reader);
  }
};

TEST(JsonReader, FreesNoItemThatSomeoneMayStillRead) {
  using Lists = std::vector<std::vector<int>>;
  const Lists expected{{1, 2}, {3}};
  // The caller keeps this value, so reading from it must leave it whole, as the print below shows.
  Value kept = Parse("[[1,2],[3]]");
  EXPECT_EQ(FromValue<Lists>(kept), expected);
  EXPECT_EQ(Print(kept), "[[1,2],[3]]");

  // Here the tree belongs to `Read` itself, yet a converter or a codec may still come back to an
  // item it has read.
  EXPECT_EQ(Read<Lists>("[[1,2],[3]]", {.Converters = {std::make_shared<ReadsTwice>()}}), expected);
  EXPECT_EQ(Read<std::vector<Twins>>("[[1,2],[3]]")->front().Second, expected.front());
}

}  // namespace
}  // namespace Orvalis::json
