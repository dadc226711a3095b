#include "orvalis/common/tables/csv_serializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "orvalis/base/error.h"

namespace Orvalis::Utils::CsvUtil {
namespace {

using testing::ElementsAre;

ORVALIS_ENUM(Rarity, std::int32_t, Plain, Rare, Epic);

struct Item {
  std::string Key;
  std::string english = "unnamed";
  std::int16_t Count = -1;
  std::int64_t Price = 0;
  float Weight = 0;
  bool Stacks = false;
  Rarity Kind = Rarity::Plain;
  std::vector<int> Levels;

  static constexpr auto kFields = std::tuple{
      json::Field("Key", &Item::Key),     json::Field("english", &Item::english), json::Field("Count", &Item::Count),
      json::Field("Price", &Item::Price), json::Field("Weight", &Item::Weight),   json::Field("Stacks", &Item::Stacks),
      json::Field("Kind", &Item::Kind),   json::Field("Levels", &Item::Levels)};
};

Item ReadOne(const std::string& text) { return CSVSerializer::Deserialize<Item>(text).at(0); }

TEST(Csv, SplitsRowsAndCells) {
  const std::pair<const char*, CSVSerializer::Rows> cases[] = {
      {"a,b,\r\n\r\na,,b\n,", {{"a", "b"}, {"a", "", "b"}, {""}}},
      {"\"a, b\",\"\"\n\"two\r\nlines\"", {{"a, b", ""}, {"two\r\nlines"}}},
      {R"("a""b\"c\nd\e",f\ng)", {{"a\"b\"c\nd\\e", "f\\ng"}}},
      {R"(a"b"c,d)", {{"ab", "c", "d"}}},
      {R"(a,"never closed\)", {{"a", "never closed\\"}}},
      {"\xEF\xBB\xBFKey,中文", {{"Key", "中文"}}},
  };
  for (const auto& [text, rows] : cases) EXPECT_EQ(CSVSerializer::ParseCSV(text), rows) << text;
  EXPECT_THAT(CSVSerializer::ParseCSV("\"a\";b,c", ';'), ElementsAre(ElementsAre("a", "b,c")));
}

TEST(Csv, FillsEveryKindOfFieldAndKeepsDefaultsForEmptyCells) {
  const auto items = CSVSerializer::Deserialize<Item>(
      "Kind,Key,Notes,English ,Count,Price,Weight,Stacks,Levels\n"
      "Epic,k1,x,\"a, b\",7,9007199254740993,1.5,TRUE,\"1,2,3\"\n"
      "1,k2,,,\n");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_THAT(items[0],
              testing::FieldsAre("k1", "a, b", 7, 9007199254740993, 1.5f, true, Rarity::Epic, ElementsAre(1, 2, 3)));
  EXPECT_THAT(items[1], testing::FieldsAre("k2", "unnamed", -1, 0, 0, false, Rarity::Rare, ElementsAre()));
  EXPECT_EQ(ReadOne("English,english\nnormalised,exact").english, "exact");
}

TEST(Csv, RoundsDecimalsInIntegerFieldsThroughAFloat) {
  for (const auto& [cell, price] : {std::pair{"2.5", 2}, {"3.5", 4}, {"-2.6", -3}, {"16777217.0", 16777216}}) {
    EXPECT_EQ(ReadOne(std::string("Price\n") + cell).Price, price) << cell;
  }
}

TEST(Csv, RefusesBadTables) {
  for (const char* text : {"Count\nmany", "Count\n32768", "Count\n32767.5", "Price\n9223372036854775807.0",
                           "Kind\nepic", "Stacks\n1", "Levels\n\"1,,3\""}) {
    EXPECT_THROW(ReadOne(text), FormatError) << text;
  }
  EXPECT_THROW(ReadOne("\n"), ArgumentOutOfRangeError);
  EXPECT_THROW(ReadOne("Key,Key\na,b"), ArgumentError);
  EXPECT_THROW(CSVSerializer::DeserializeIdValue<Item>("id,value\nKey,a\nKey ,b"), ArgumentError);
  EXPECT_THROW(CSVSerializer::DeserializeIdValue<Item>("value,id\nalone", 1, 0), ArgumentOutOfRangeError);
}

TEST(Csv, FillsOneRecordFromIdsAndReportsTheFieldsThatNoRowNames) {
  testing::internal::CaptureStdout();
  const Item item = CSVSerializer::DeserializeIdValue<Item>(
      "#,Weight,9\n1,Key  ,k1\n2,,a\n3,,b\n4,Count\n5,Price,3\n6,Kind,Rare\n7,Levels,\"4,5\"\n8,english,Axe", 1, 2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Miss Weight\nMiss Stacks\n");
  EXPECT_THAT(item, testing::FieldsAre("k1", "Axe", -1, 3, 0, false, Rarity::Rare, ElementsAre(4, 5)));
}

}  // namespace
}  // namespace Orvalis::Utils::CsvUtil
