/*
 * Splits table text into rows of cells, then maps header names or row ids to positions, from which
 * the templates of `CSVSerializer` fill a record field by field. The lookups return views into the
 * rows, so the rows must outlive them. A missing cell comes back as an empty view, which leaves
 * the field's default.
 */
#include "orvalis/common/tables/csv_serializer.h"

#include <cstdio>
#include <utility>

#include "orvalis/base/error.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/format.h"
#include "orvalis/base/text/unicode.h"

namespace Orvalis::Utils::CsvUtil {
namespace {

// Consumes `rest_` from the front, while text moves from `cell_` to `row_` to `rows_`. Good for
// one run, which moves the rows out.
class Parser {
 public:
  Parser(std::string_view text, char separator) : rest_(text), separator_(separator) {}

  CSVSerializer::Rows Run() && {
    while (!rest_.empty()) {
      // "\r\n" ends the row twice; the second time finds nothing gathered and adds no row.
      if (Skip("\r") || Skip("\n")) {
        EndRow();
      } else if (SkipSeparator()) {
        EndCell();
      } else if (Skip("\"")) {
        ReadQuoted();
      } else {
        KeepNext();
      }
    }
    EndRow();
    return std::move(rows_);
  }

 private:
  void ReadQuoted() {
    while (!rest_.empty()) {
      // The two-character marks must be tried before the lone quote, or the first half of `""`
      // would close the cell.
      if (Skip(R"(\")") || Skip(R"("")")) {
        cell_ += '"';
      } else if (Skip(R"(\n)")) {
        cell_ += '\n';
      } else if (Skip("\"")) {
        // Ends the cell even when it is empty, so a quoted empty cell at the end of a row is kept.
        EndCell();
        // Without this, `Run` would meet the separator and end a second, empty cell: `"a",b` would
        // give three cells, not two.
        SkipSeparator();
        return;
      } else {
        KeepNext();
      }
    }
  }

  bool Skip(std::string_view mark) {
    if (!rest_.starts_with(mark)) return false;
    rest_.remove_prefix(mark.size());
    return true;
  }

  bool SkipSeparator() { return Skip({&separator_, 1}); }

  void KeepNext() {
    cell_ += rest_.front();
    rest_.remove_prefix(1);
  }

  void EndCell() { row_.push_back(std::exchange(cell_, {})); }

  void EndRow() {
    if (!cell_.empty()) EndCell();
    if (!row_.empty()) rows_.push_back(std::exchange(row_, {}));
  }

  std::string_view rest_;
  char separator_;
  std::string cell_;
  CSVSerializer::Row row_;
  CSVSerializer::Rows rows_;
};

std::string Normalised(std::string_view name) {
  std::string plain = text::ToLower(name);
  std::erase_if(plain, [](char c) { return !text::IsAsciiLetter(c) && !text::IsAsciiDigit(c); });
  return plain;
}

std::string_view CellAt(const CSVSerializer::Row& row, std::size_t column) {
  return column < row.size() ? std::string_view(row[column]) : std::string_view();
}

}  // namespace

CSVSerializer::Rows CSVSerializer::ParseCSV(std::string_view text, char separator) {
  return Parser(text::StripBom(text), separator).Run();
}

// Exact names go in first, and `emplace` never replaces an entry. With the headers "Item Id" and
// "itemid", the name "itemid" therefore means the second column.
CSVSerializer::Index CSVSerializer::IndexColumns(const Rows& rows) {
  if (rows.empty()) throw ArgumentOutOfRangeError("The table has no header row.");
  const Row& header = rows.front();
  Index columns;
  for (std::size_t column = 0; column < header.size(); ++column) {
    if (!columns.emplace(header[column], column).second) {
      throw ArgumentError(text::Format("The column \"{0}\" appears twice.", header[column]));
    }
  }
  // A pass of its own, so that no normalised name takes the place of an exact one further right.
  for (std::size_t column = 0; column < header.size(); ++column) columns.emplace(Normalised(header[column]), column);
  return columns;
}

CSVSerializer::Index CSVSerializer::IndexIds(const Rows& rows, std::size_t idColumn) {
  Index ids;
  for (std::size_t row = 1; row < rows.size(); ++row) {
    // The number counts the header as row 1 and leaves out the empty lines that parsing dropped.
    if (idColumn >= rows[row].size()) throw ArgumentOutOfRangeError(text::Format("Row {0} has no id column.", row + 1));
    const std::string& id = rows[row][idColumn];
    if (!id.empty() && !ids.emplace(text::TrimEnd(id), row).second) {
      throw ArgumentError(text::Format("The id \"{0}\" appears twice.", id));
    }
  }
  return ids;
}

// The field name is looked up as it stands: "itemid" finds a column "Item Id", but "ItemId" does
// not.
std::string_view CSVSerializer::CellOfColumn(const Row& row, const Index& columns, std::string_view field) {
  const auto column = columns.find(field);
  return column == columns.end() ? std::string_view() : CellAt(row, column->second);
}

std::string_view CSVSerializer::CellOfId(const Rows& rows, const Index& ids, std::string_view field,
                                         std::size_t column) {
  if (const auto row = ids.find(field); row != ids.end()) return CellAt(rows[row->second], column);
  std::puts(text::Format("Miss {0}", field).c_str());
  return {};
}

// Must not return, because `SetValue` reads the empty optional right after the call.
void CSVSerializer::RefuseCell(std::string_view cell, std::string_view field) {
  throw FormatError(text::Format("\"{0}\" is no value for the field {1}.", cell, field));
}

}  // namespace Orvalis::Utils::CsvUtil
