#pragma once

#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "orvalis/base/io/file.h"
#include "orvalis/base/text/format.h"
#include "orvalis/base/text/ordered_map.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/common/storage/data_helper.h"

namespace Orvalis::RealName::PlayerData {

/// One JSON file of records by key, read and written whole through the common storage facade.
template <class Record>
using RecordMap = OrderedMap<std::string, std::shared_ptr<Record>>;

/// Nothing for a missing or empty file. A file that cannot be read is logged and set aside as "<name>.damaged" (or
/// "<name>.damaged-2" and on, beside an earlier one), so that the fresh store written over it loses nothing for good.
template <class Record>
std::optional<RecordMap<Record>> ReadRecordFile(const std::filesystem::path& file) {
  auto& data = Data::DataHelper::Instance();
  if (!data.Exists(file)) return std::nullopt;
  try {
    auto records = data.ReadObject<RecordMap<Record>>(file);
    if (records) {
      for (auto entry = records->begin(); entry != records->end();) {
        entry = entry->second ? std::next(entry) : records->erase(entry);
      }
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
