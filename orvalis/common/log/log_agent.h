#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/base/text/format.h"

namespace Orvalis::Log {

ORVALIS_ENUM(LogType, std::int32_t, Log, Warning, Error);

/// What a record can be found by: a text, a number, both or neither.
struct ORVALIS_API LogTag {
  LogTag() = default;
  LogTag(std::int32_t number) : Number(number) {}
  LogTag(const std::convertible_to<std::string_view> auto& text, std::int32_t number = -1)
      : Text(text), Number(number) {}

  std::string Text;
  std::int32_t Number = -1;
};

struct ORVALIS_API LogData {
  LogData() = default;
  /// Stamps the record with the present second.
  LogData(std::string message, LogType level, LogTag tag = {});

  const std::string& ToString() const { return data; }

  LogType logType = LogType::Log;
  std::string Tag1;
  std::int32_t Tag2 = -1;
  std::string data;
  std::int64_t UnixTick = 0;

  static constexpr auto kFields =
      std::tuple{json::Field("logType", &LogData::logType), json::Field("Tag1", &LogData::Tag1),
                 json::Field("Tag2", &LogData::Tag2), json::Field("data", &LogData::data),
                 json::Field("UnixTick", &LogData::UnixTick)};
};

/// Keeps log records and searches them. It is called from any thread.
class ORVALIS_API ILog {
 public:
  using Texts = std::vector<std::string>;

  virtual ~ILog() = default;

  /// Each adds a record. The message is anything that `text::ToText` prints.
  void Log(const auto& data, LogTag tag = {}) { AddLog(text::ToText(data), LogType::Log, std::move(tag)); }
  void LogWarning(const auto& message, LogTag tag = {}) {
    AddLog(text::ToText(message), LogType::Warning, std::move(tag));
  }
  void LogError(const auto& message, LogTag tag = {}) { AddLog(text::ToText(message), LogType::Error, std::move(tag)); }

  virtual void AddLog(std::string_view data, LogType logType, LogTag tag = {}) = 0;

  /// Writes to the console and stores nothing.
  virtual void ShowLog(std::string_view data, LogType logType) = 0;

  /// Adds the records of a JSON array. Throws `json::Error` for other text, and then adds none.
  virtual void ReadLog(std::string_view data) = 0;
  virtual void ClearLog() = 0;

  /// The messages of all records, or of those that match, in exact case.
  virtual Texts GetAllLog() const = 0;
  virtual Texts FindLog(std::string_view keyword) const = 0;
  virtual Texts FindTagLog(std::string_view tag) const = 0;
  virtual Texts FindTagLog(std::int32_t tag) const = 0;
};

}  // namespace Orvalis::Log

namespace Orvalis::Services::Core::Libs {
using Log::ILog;
using Log::LogData;
using Log::LogType;
}  // namespace Orvalis::Services::Core::Libs
