#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/common/tables/csv_cell.h"

namespace Orvalis::Utils::CsvUtil {

/// Reads comma-separated tables into records, whose `kFields` name the columns. A field is a text, a number, a boolean,
/// an enumeration or a vector of one of them. An empty or missing cell leaves its default, and one that does not
/// convert throws `FormatError`. Safe from any thread.
class ORVALIS_API CSVSerializer {
 public:
  using Row = std::vector<std::string>;
  using Rows = std::vector<Row>;

  /// Skips a byte-order mark and empty lines, and drops an unquoted empty cell at the end of a row. Inside quotes,
  /// `""` and `\"` stand for a quote and `\n` for a line feed.
  static Rows ParseCSV(std::string_view text, char separator = ',');

  /// One record for each row below the header. A column answers to its exact name, and to the lower-cased letters and
  /// digits of it. Throws `ArgumentOutOfRangeError` without a header and `ArgumentError` for a repeated column.
  template <json::Record T>
  static std::vector<T> Deserialize(const Rows& rows) {
    const Index columns = IndexColumns(rows);
    std::vector<T> records;
    records.reserve(rows.size() - 1);
    for (auto row = rows.begin() + 1; row != rows.end(); ++row) records.push_back(Create<T>(*row, columns));
    return records;
  }

  template <json::Record T>
  static std::vector<T> Deserialize(std::string_view text) {
    return Deserialize<T>(ParseCSV(text));
  }

  /// One record from a whole table: each row below the header names a field and gives its value. A field that no row
  /// names is reported on standard output. Throws `ArgumentOutOfRangeError` for a row without the id column and
  /// `ArgumentError` for a repeated id.
  template <json::Record T>
  static T DeserializeIdValue(const Rows& rows, std::size_t idColumn = 0, std::size_t valueColumn = 1) {
    const Index ids = IndexIds(rows, idColumn);
    return Fill<T>([&](std::string_view field) { return CellOfId(rows, ids, field, valueColumn); });
  }

  template <json::Record T>
  static T DeserializeIdValue(std::string_view text, std::size_t idColumn = 0, std::size_t valueColumn = 1) {
    return DeserializeIdValue<T>(ParseCSV(text), idColumn, valueColumn);
  }

 private:
  /// The column, or the row, that each name stands for.
  using Index = std::map<std::string, std::size_t, std::less<>>;

  static Index IndexColumns(const Rows& rows);
  static Index IndexIds(const Rows& rows, std::size_t idColumn);
  static std::string_view CellOfColumn(const Row& row, const Index& columns, std::string_view field);
  static std::string_view CellOfId(const Rows& rows, const Index& ids, std::string_view field, std::size_t column);
  [[noreturn]] static void RefuseCell(std::string_view cell, std::string_view field);

  template <class T>
  static T Create(const Row& row, const Index& columns) {
    return Fill<T>([&](std::string_view field) { return CellOfColumn(row, columns, field); });
  }

  template <class T>
  static T Fill(const auto& cellOf) {
    T record{};
    json::ForEachField<T>([&]<class Field>(const Field& field) {
      if constexpr (Field::kIsData) SetValue(record.*field.Pointer, field.Name, cellOf(field.Name));
    });
    return record;
  }

  template <class Member>
  static void SetValue(Member& member, std::string_view field, std::string_view cell) {
    if (cell.empty()) return;
    std::optional<Member> value = ReadCell<Member>(cell);
    if (!value) RefuseCell(cell, field);
    member = std::move(*value);
  }
};

}  // namespace Orvalis::Utils::CsvUtil
