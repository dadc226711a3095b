#pragma once

#include <cstddef>
#include <limits>
#include <mutex>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/common/log/log_agent.h"

namespace Orvalis::Common {

/// What the two in-memory logs share: the records, oldest first, and the searches.
class ORVALIS_API MemoryLog : public Log::ILog {
 public:
  void ShowLog(std::string_view data, Log::LogType logType) override;
  void ClearLog() override;
  Texts GetAllLog() const override;
  Texts FindLog(std::string_view keyword) const override;
  Texts FindTagLog(std::string_view tag) const override;
  Texts FindTagLog(std::int32_t tag) const override;

 protected:
  /// First empties the store if it holds more than `limit` records.
  void Store(Log::LogData record, std::size_t limit = std::numeric_limits<std::size_t>::max());

 private:
  Texts Select(const auto& isWanted) const;

  mutable std::mutex mutex_;
  std::vector<Log::LogData> records_;
};

}  // namespace Orvalis::Common

namespace HostCommon::Wrapper {

/// The common family's log agent. It starts afresh whenever it holds more than 200 records.
class ORVALIS_API ConcreteLog final : public Orvalis::Common::MemoryLog {
 public:
  void AddLog(std::string_view data, Orvalis::Log::LogType logType, Orvalis::Log::LogTag tag = {}) override;

  /// Logs each message anew, without its tags and time.
  void ReadLog(std::string_view data) override;
};

}  // namespace HostCommon::Wrapper

namespace Orvalis::Services::Core::Libs {

/// The service core's log agent. It has no limit.
class ORVALIS_API ConcreteLog final : public Common::MemoryLog {
 public:
  void AddLog(std::string_view data, LogType logType, Log::LogTag tag = {}) override;

  /// Takes the records as they are, and echoes none.
  void ReadLog(std::string_view data) override;
};

}  // namespace Orvalis::Services::Core::Libs
