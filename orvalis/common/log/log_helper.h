#pragma once

#include <atomic>
#include <memory>

#include "orvalis/base/api.h"
#include "orvalis/common/family.h"
#include "orvalis/common/hub/replaceable.h"
#include "orvalis/common/hub/singleton.h"
#include "orvalis/common/log/log_agent.h"

namespace Orvalis::Common {

/// Passes everything on to the installed agent. Without one it logs nothing and finds nothing. Safe from any thread.
class ORVALIS_API LogFacade : public Log::ILog {
 public:
  /// A second agent is refused, with an error in the log, unless it is forced. Records are not carried over.
  void Init(std::shared_ptr<Log::ILog> agent, bool force = false);
  bool IsInit() const { return isInit_; }
  void SetIsInit(bool isInit) { isInit_ = isInit; }

  void AddLog(std::string_view data, Log::LogType logType, Log::LogTag tag = {}) override;
  void ShowLog(std::string_view data, Log::LogType logType) override;
  void ReadLog(std::string_view data) override;
  void ClearLog() override;
  Texts GetAllLog() const override;
  Texts FindLog(std::string_view keyword) const override;
  Texts FindTagLog(std::string_view tag) const override;
  Texts FindTagLog(std::int32_t tag) const override;

 private:
  Replaceable<Log::ILog> agent_;
  std::atomic<bool> isInit_ = false;
};

/// A family's log: `LogHelper::Instance().LogError("...")`.
template <class Family>
class ORVALIS_API BasicLogHelper final : public LogFacade, public Singleton<BasicLogHelper<Family>> {
 public:
  /// Whether agents echo each new record to the console. Off at first.
  static bool IsShowLog() { return BasicLogHelper::Instance().isShowLog_; }
  static void SetIsShowLog(bool show) { BasicLogHelper::Instance().isShowLog_ = show; }

 private:
  std::atomic<bool> isShowLog_ = false;
};

/// The log that code of `Family` writes to.
template <class Family>
LogFacade& LogOf() {
  return BasicLogHelper<typename Family::Facades>::Instance();
}

}  // namespace Orvalis::Common

namespace Orvalis::Log {
using LogHelper = Common::BasicLogHelper<Common::CommonFamily>;
}

namespace Orvalis::Services::Core::Libs {
using LogHelper = Common::BasicLogHelper<Common::ServiceCoreFamily>;
}
