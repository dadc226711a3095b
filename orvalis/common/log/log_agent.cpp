#include "orvalis/common/log/log_agent.h"

#include "orvalis/common/time/time_util.h"

namespace Orvalis::Log {

LogData::LogData(std::string message, LogType level, LogTag tag)
    : logType(level),
      Tag1(std::move(tag.Text)),
      Tag2(tag.Number),
      data(std::move(message)),
      UnixTick(Utils::TimeUtil::Unix(DateTime::Now())) {}

}  // namespace Orvalis::Log
