/*
 * Reads a publication from a JSON file and checks what the field list cannot express: birth dates
 * and the answers of the identity check. Stage later cuts the dates apart without checking them
 * again, so a publication should come through here.
 */
#include "sandbox/program/publication.h"

#include <fmt/core.h>

#include <charconv>

#include "orvalis/base/error.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/time/date_time.h"

namespace Orvalis::sandbox {
namespace {

// Birth dates and names are secrets, so a complaint names the person by place alone.
void Check(const Publication::Person& person, std::size_t place) {
  int year = 0, month = 0, day = 0;
  const std::string& born = person.Born;
  const auto part = [&](std::size_t from, std::size_t length, int& value) {
    const char* end = born.data() + from + length;
    // The number must fill its part: "1a" stops at the "a" and fails.
    return std::from_chars(born.data() + from, end, value).ptr == end;
  };
  // The size is tested first, so the later reads stay inside the text.
  bool valid =
      born.size() == 10 && born[4] == '-' && born[7] == '-' && part(0, 4, year) && part(5, 2, month) && part(8, 2, day);
  try {
    // Made only for its exception, which rejects days such as 2023-02-30.
    if (valid) DateTime(year, month, day);
  } catch (const ArgumentError&) {
    valid = false;
  }
  if (!valid) throw FormatError(fmt::format("The birth date of person {} is no day written YYYY-MM-DD.", place + 1));
  if (person.Check != "verified" && person.Check != "pending" && person.Check != "refused") {
    throw FormatError(fmt::format("The check of person {} is \"verified\", \"pending\" or \"refused\".", place + 1));
  }
}

}  // namespace

Publication Publication::Read(const std::filesystem::path& file) {
  // Outside the try block, so a failed read keeps its own error type.
  const std::string text = io::ReadTextFile(file);
  try {
    json::Settings settings;
    settings.RefuseUnknownMembers = true;
    std::optional<Publication> publication = json::Read<Publication>(text, settings);
    if (!publication) throw FormatError("It is empty.");
    for (std::size_t place = 0; place < publication->People.size(); ++place) Check(publication->People[place], place);
    return std::move(*publication);
  } catch (const Error& error) {
    throw FormatError(fmt::format("{} is no publication: {}", file.string(), error.what()));
  }
}

}  // namespace Orvalis::sandbox
