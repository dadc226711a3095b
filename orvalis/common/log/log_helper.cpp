#include "orvalis/common/log/log_helper.h"

#include "orvalis/common/hub/contracts.h"

namespace Orvalis::Common {

static_assert(InitEx<LogFacade, Log::ILog>);

void LogFacade::Init(std::shared_ptr<Log::ILog> agent, bool force) {
  if (isInit_ && !force) {
    LogError(
        "请勿重复设置log代理，如果需要重置代理，请将force参数改为true强制设置，重置log代理可能造成当前日志数据丢失");
    return;
  }
  agent_.Set(std::move(agent));
  isInit_ = true;
}

void LogFacade::AddLog(std::string_view data, Log::LogType logType, Log::LogTag tag) {
  if (const auto agent = agent_.Get()) agent->AddLog(data, logType, std::move(tag));
}

void LogFacade::ShowLog(std::string_view data, Log::LogType logType) {
  if (const auto agent = agent_.Get()) agent->ShowLog(data, logType);
}

void LogFacade::ReadLog(std::string_view data) {
  if (const auto agent = agent_.Get()) agent->ReadLog(data);
}

void LogFacade::ClearLog() {
  if (const auto agent = agent_.Get()) agent->ClearLog();
}

LogFacade::Texts LogFacade::GetAllLog() const {
  const auto agent = agent_.Get();
  return agent ? agent->GetAllLog() : Texts();
}

LogFacade::Texts LogFacade::FindLog(std::string_view keyword) const {
  const auto agent = agent_.Get();
  return agent ? agent->FindLog(keyword) : Texts();
}

LogFacade::Texts LogFacade::FindTagLog(std::string_view tag) const {
  const auto agent = agent_.Get();
  return agent ? agent->FindTagLog(tag) : Texts();
}

LogFacade::Texts LogFacade::FindTagLog(std::int32_t tag) const {
  const auto agent = agent_.Get();
  return agent ? agent->FindTagLog(tag) : Texts();
}

}  // namespace Orvalis::Common
