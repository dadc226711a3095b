#include "orvalis/common/agents/concrete_log.h"

#include "orvalis/base/text/strings.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/common/storage/json_helper.h"
#include "orvalis/platform/device/console.h"

using Orvalis::Log::LogData;
using Orvalis::Log::LogTag;
using Orvalis::Log::LogType;

namespace {

std::vector<LogData> ParseRecords(const Orvalis::Common::JsonFacade& json, std::string_view data) {
  return json.ParseJson<std::vector<LogData>>(data).value_or(std::vector<LogData>());
}

}  // namespace

namespace Orvalis::Common {

void MemoryLog::ShowLog(std::string_view data, LogType logType) {
  switch (logType) {
    case LogType::Error:
      return console::Error(data);
    case LogType::Warning:
      return console::Warning(data);
    default:
      return console::Info(data);
  }
}

void MemoryLog::Store(LogData record, std::size_t limit) {
  const std::scoped_lock lock(mutex_);
  if (records_.size() > limit) records_.clear();
  records_.push_back(std::move(record));
}

void MemoryLog::ClearLog() {
  const std::scoped_lock lock(mutex_);
  records_.clear();
}

MemoryLog::Texts MemoryLog::Select(const auto& isWanted) const {
  const std::scoped_lock lock(mutex_);
  Texts texts;
  for (const LogData& record : records_) {
    if (isWanted(record)) texts.push_back(record.data);
  }
  return texts;
}

MemoryLog::Texts MemoryLog::GetAllLog() const {
  return Select([](const LogData&) { return true; });
}

MemoryLog::Texts MemoryLog::FindLog(std::string_view keyword) const {
  return Select([&](const LogData& record) { return text::Contains(record.data, keyword); });
}

MemoryLog::Texts MemoryLog::FindTagLog(std::string_view tag) const {
  return Select([&](const LogData& record) { return record.Tag1 == tag; });
}

MemoryLog::Texts MemoryLog::FindTagLog(std::int32_t tag) const {
  return Select([&](const LogData& record) { return record.Tag2 == tag; });
}

}  // namespace Orvalis::Common

namespace HostCommon::Wrapper {

void ConcreteLog::AddLog(std::string_view data, LogType logType, LogTag tag) {
  constexpr std::size_t kLimit = 200;
  Store({std::string(data), logType, std::move(tag)}, kLimit);
  if (Orvalis::Log::LogHelper::IsShowLog()) ShowLog(data, logType);
}

void ConcreteLog::ReadLog(std::string_view data) {
  for (const LogData& record : ParseRecords(Orvalis::Utils::JsonHelper::Instance(), data)) {
    AddLog(record.data, record.logType);
  }
}

}  // namespace HostCommon::Wrapper

namespace Orvalis::Services::Core::Libs {

void ConcreteLog::AddLog(std::string_view data, LogType logType, LogTag tag) {
  Store({std::string(data), logType, std::move(tag)});
  if (LogHelper::IsShowLog()) ShowLog(data, logType);
}

void ConcreteLog::ReadLog(std::string_view data) {
  for (LogData& record : ParseRecords(JsonHelper::Instance(), data)) Store(std::move(record));
}

}  // namespace Orvalis::Services::Core::Libs
