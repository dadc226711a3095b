#include "orvalis/realname/host_common/internal/host_simple_localization.h"

#include <utility>
#include <vector>

#include "orvalis/base/error.h"
#include "orvalis/base/text/format.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/common/tables/csv_serializer.h"
#include "orvalis/platform/localization/terms.h"
#include "orvalis/realname/texts.h"

namespace HostCommon::Wrapper {

using Orvalis::Localize::LocalizationUpdateMode;
using Orvalis::Utils::CsvUtil::CSVSerializer;
namespace json = Orvalis::json;
namespace text = Orvalis::text;

const std::string* LocalizaitonTerm::Field(std::string_view name) const {
  const std::string* found = nullptr;
  json::ForEachField<LocalizaitonTerm>([&](const auto& field) {
    if (field.Name == name) found = &(this->*field.Pointer);
  });
  return found;
}

LocalizaitonTerm& LocalizaitonTerm::Merge(const LocalizaitonTerm& term) {
  json::ForEachField<LocalizaitonTerm>([&](const auto& field) {
    if (field.Pointer == &LocalizaitonTerm::Key || text::IsBlank(term.*field.Pointer)) return;
    this->*field.Pointer = term.*field.Pointer;
  });
  return *this;
}

std::string HostSimpleLocalization::GetNetLocalization(std::string_view key, std::string_view language,
                                                       std::string_view defaultStr) const {
  // Asked before the lock: the term store has a lock of its own.
  const std::string players = text::IsBlank(language) ? Orvalis::terms::CurrentLanguage() : std::string();
  const std::shared_lock lock(mutex_);
  const auto term = termDictionary_.find(key);
  if (term == termDictionary_.end()) return std::string(defaultStr);
  const auto textIn = [&](std::string_view column) {
    const std::string* value = term->second.Field(column);
    return value && !value->empty() ? value : nullptr;
  };
  const std::string* value = nullptr;
  if (!text::IsBlank(language)) {
    value = textIn(language);
  } else {
    value = textIn(players);
    if (!value) value = textIn(Orvalis::RealName::ReadsChinese(players) ? "Chinese" : "English");
  }
  return value ? *value : std::string(defaultStr);
}

bool HostSimpleLocalization::Import_CSV(std::string_view content, LocalizationUpdateMode mode) {
  // Read whole before anything changes, so that a table which does not read leaves the terms as they were.
  std::vector<LocalizaitonTerm> terms = CSVSerializer::Deserialize<LocalizaitonTerm>(content);
  if (mode != LocalizationUpdateMode::Replace && mode != LocalizationUpdateMode::AddNew &&
      mode != LocalizationUpdateMode::Merge) {
    return true;
  }

  const std::unique_lock lock(mutex_);
  if (mode == LocalizationUpdateMode::Replace) termDictionary_.clear();
  for (std::size_t row = 0; row < terms.size(); ++row) {
    if (terms[row].Key.empty()) {
      throw Orvalis::ArgumentError(text::Format("Row {0} of the term table has no key.", row + 2));
    }
    Store(std::move(terms[row]), mode);
  }
  return true;
}

void HostSimpleLocalization::Store(LocalizaitonTerm term, LocalizationUpdateMode mode) {
  if (mode == LocalizationUpdateMode::Merge) {
    if (const auto stored = termDictionary_.find(term.Key); stored != termDictionary_.end()) {
      stored->second.Merge(term);
      return;
    }
  }
  std::string key = term.Key;
  termDictionary_.insert_or_assign(std::move(key), std::move(term));
}

}  // namespace HostCommon::Wrapper
