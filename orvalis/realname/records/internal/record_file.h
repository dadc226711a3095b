#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "orvalis/base/io/file.h"
#include "orvalis/base/text/format.h"
#include "orvalis/base/text/ordered_map.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/common/storage/data_helper.h"
#include "orvalis/common/time/time_util.h"

namespace Orvalis::RealName::PlayerData {

/// One JSON file of records by key, read and written whole through the common storage facade.
template <class Record>
using RecordMap = OrderedMap<std::string, std::shared_ptr<Record>>;

/// Throws `FormatError` for a time that no calendar holds. Only a damaged file gives one, and the sums and the dates
/// that the records work out take every time for a date.
inline void RequireDates(std::initializer_list<std::int64_t> unixSeconds) {
  for (const std::int64_t seconds : unixSeconds) {
    if (!Utils::TimeUtil::TryToDateTime(seconds)) throw FormatError("A record holds a time that no calendar does.");
  }
}

/// Nothing for a missing or empty file. A file that cannot be read, or that holds a record which `settle` refuses by
/// throwing, is logged and set aside as "<name>.damaged" (or "<name>.damaged-2" and on, beside an earlier one), so that
/// the fresh store written over it loses nothing for good. `settle` may also tidy each record as it is read.
template <class Record, class Settle>
std::optional<RecordMap<Record>> ReadRecordFile(const std::filesystem::path& file, const Settle& settle) {
  auto& data = Data::DataHelper::Instance();
  if (!data.Exists(file)) return std::nullopt;
  try {
    auto records = data.ReadObject<RecordMap<Record>>(file);
    if (records) {
      for (auto entry = records->begin(); entry != records->end();) {
        entry = entry->second ? std::next(entry) : records->erase(entry);
      }
      for (const auto& [key, record] : *records) settle(*record);
    }
    return records;
  } catch (...) {
    Log::LogHelper::Instance().LogError(text::Format("{0}", std::current_exception()));
    try {
      io::SetAside(file);
    } catch (const io::IoError& error) {
      // Then the fresh store replaces it, as it would have to anyway.
      Log::LogHelper::Instance().LogError(error.what());
    }
    return std::nullopt;
  }
}

}  // namespace Orvalis::RealName::PlayerData
