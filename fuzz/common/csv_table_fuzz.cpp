// A comma-separated table as the common library reads it: split into rows, read into records of every kind of field,
// one by row and one from ids, and imported into the real-name term store in each mode, which must then hold what a
// plain model of the modes holds.
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_host.h"
#include "orvalis/base/error.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/common/tables/csv_serializer.h"
#include "orvalis/realname/host_common/internal/host_simple_localization.h"

using namespace Orvalis;
using HostCommon::Wrapper::HostSimpleLocalization;
using HostCommon::Wrapper::LocalizaitonTerm;
using Orvalis::Localize::LocalizationUpdateMode;
using Orvalis::Utils::CsvUtil::CSVSerializer;

namespace {

ORVALIS_ENUM(Kind, std::int16_t, Plain, Rare = 3, Epic = -2);

struct Everything {
  std::string Name;
  bool Flag = false;
  std::uint8_t Byte = 0;
  std::int16_t Short = 0;
  std::int64_t Long = 0;
  float Single = 0;
  double Double = 0;
  Kind Rarity = Kind::Plain;
  std::vector<int> Numbers;
  std::vector<std::string> Names;
  std::vector<Kind> Kinds;

  using Self = Everything;
  static constexpr auto kFields =
      std::tuple{json::Field("Name", &Self::Name),       json::Field("Flag", &Self::Flag),
                 json::Field("Byte", &Self::Byte),       json::Field("Short", &Self::Short),
                 json::Field("Long", &Self::Long),       json::Field("Single", &Self::Single),
                 json::Field("Double", &Self::Double),   json::Field("Rarity", &Self::Rarity),
                 json::Field("Numbers", &Self::Numbers), json::Field("Names", &Self::Names),
                 json::Field("Kinds", &Self::Kinds)};
};

constexpr std::string_view kStored = "Key,Chinese,English\nk,中,en\na,甲,\nb,,bee\n";
constexpr std::string_view kDefault = "\x01";

/// The rows again, every cell quoted. A backslash inside quotes may start an escape, so rows with one are left out.
std::optional<std::string> Quoted(const CSVSerializer::Rows& rows) {
  std::string text;
  for (const auto& row : rows) {
    for (std::size_t column = 0; column < row.size(); ++column) {
      if (text::Contains(row[column], "\\")) return std::nullopt;
      if (column > 0) text += ',';
      text += '"' + text::Replace(row[column], "\"", "\"\"") + '"';
    }
    text += '\n';
  }
  return text;
}

void SplitRows(std::string_view input) {
  const CSVSerializer::Rows rows = CSVSerializer::ParseCSV(input);
  for (const auto& row : rows) {
    if (row.empty()) __builtin_trap();
  }
  if (const auto again = Quoted(rows); again && CSVSerializer::ParseCSV(*again) != rows) __builtin_trap();
  (void)CSVSerializer::ParseCSV(input, '\t');
}

void ReadRecords(std::string_view input) {
  try {
    const CSVSerializer::Rows rows = CSVSerializer::ParseCSV(input);
    if (CSVSerializer::Deserialize<Everything>(rows).size() + 1 != rows.size()) __builtin_trap();
  } catch (const Error&) {
  }
  for (const std::size_t id : {0, 1, 3}) {
    try {
      (void)CSVSerializer::DeserializeIdValue<Everything>(input, id, 1);
    } catch (const Error&) {
    }
  }
}

/// The terms that the store ought to hold, by key, written apart from the store so that a fault cannot hide in both.
using Model = std::map<std::string, LocalizaitonTerm, std::less<>>;

void Apply(Model& model, const std::vector<LocalizaitonTerm>& terms, LocalizationUpdateMode mode) {
  if (mode == LocalizationUpdateMode::Replace) model.clear();
  for (const LocalizaitonTerm& term : terms) {
    if (term.Key.empty()) return;
    if (const auto stored = model.find(term.Key); mode == LocalizationUpdateMode::Merge && stored != model.end()) {
      json::ForEachField<LocalizaitonTerm>([&](const auto& field) {
        if (field.Name != "Key" && !text::IsBlank(term.*field.Pointer)) {
          stored->second.*field.Pointer = term.*field.Pointer;
        }
      });
    } else if (mode != LocalizationUpdateMode::None && IsDefined(mode)) {
      model.insert_or_assign(term.Key, term);
    }
  }
}

void ExpectHolds(const HostSimpleLocalization& store, const Model& model, const std::vector<LocalizaitonTerm>& terms) {
  const auto expectTerm = [&](const std::string& key) {
    const auto term = model.find(key);
    json::ForEachField<LocalizaitonTerm>([&](const auto& field) {
      const std::string* value = term == model.end() ? nullptr : &(term->second.*field.Pointer);
      const std::string expected = value && !value->empty() ? *value : std::string(kDefault);
      if (store.GetNetLocalization(key, field.Name, kDefault) != expected) __builtin_trap();
    });
  };
  for (const auto& [key, term] : model) expectTerm(key);
  for (const LocalizaitonTerm& term : terms) expectTerm(term.Key);
}

void Import(std::string_view input, LocalizationUpdateMode mode) {
  HostSimpleLocalization store;
  store.Import_CSV(kStored, LocalizationUpdateMode::Replace);
  Model model;
  for (auto& term : CSVSerializer::Deserialize<LocalizaitonTerm>(kStored)) model.emplace(term.Key, term);

  std::vector<LocalizaitonTerm> terms;
  try {
    terms = CSVSerializer::Deserialize<LocalizaitonTerm>(input);
  } catch (const Error&) {
    // A table that does not read changes nothing.
    try {
      store.Import_CSV(input, mode);
    } catch (const Error&) {
      ExpectHolds(store, model, {});
      return;
    }
    __builtin_trap();
  }

  const bool hasBlankKey = std::ranges::any_of(terms, [](const auto& term) { return term.Key.empty(); });
  bool threw = false;
  try {
    if (!store.Import_CSV(input, mode)) __builtin_trap();
  } catch (const ArgumentError&) {
    threw = true;
  }
  if (threw != (hasBlankKey && IsDefined(mode) && mode != LocalizationUpdateMode::None)) __builtin_trap();
  Apply(model, terms, mode);
  ExpectHolds(store, model, terms);
  (void)store.GetErrorCodeLocalization(Net::Err::Passwd_err, "");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartHost();
  // The id form reports each field that no row names on standard output, which would only slow the runs.
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::AsText(data, size);
  SplitRows(input);
  ReadRecords(input);
  for (const LocalizationUpdateMode mode :
       {LocalizationUpdateMode::None, LocalizationUpdateMode::Replace, LocalizationUpdateMode::Merge,
        LocalizationUpdateMode::AddNew, static_cast<LocalizationUpdateMode>(9)}) {
    Import(input, mode);
  }
  return 0;
}
