#pragma once

#include <string_view>

#include "orvalis/base/text/format.h"
#include "orvalis/common/log/log_helper.h"

namespace Orvalis::Net {

/// Each writes one line, made by `text::Format`, to the common log.
void LogInfo(std::string_view pattern, const auto&... args) {
  Log::LogHelper::Instance().Log(text::Format(pattern, args...));
}
void LogError(std::string_view pattern, const auto&... args) {
  Log::LogHelper::Instance().LogError(text::Format(pattern, args...));
}

}  // namespace Orvalis::Net
