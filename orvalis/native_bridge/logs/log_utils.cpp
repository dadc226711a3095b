#include "orvalis/native_bridge/logs/log_utils.h"

#include <fmt/core.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "orvalis/base/async/runtime.h"
#include "orvalis/native_bridge/logs/internal/log_cache.h"
#include "orvalis/platform/device/console.h"

namespace CoreKit::Util {
namespace {

using namespace Orvalis;

struct KitLog {
  bool IsOn(std::string_view moduleName) {
    const std::scoped_lock lock(Mutex);
    const auto state = ModuleState.find(moduleName);
    return state == ModuleState.end() || state->second;
  }

  const std::shared_ptr<LogCache> Cache = std::make_shared<LogCache>();
  std::atomic<bool> Enabled = false;
  std::mutex Mutex;  // Guards what follows.
  std::map<std::string, bool, std::less<>> ModuleState;
};

KitLog& Log() { return Runtime::Current().Slot<KitLog>(); }

}  // namespace

void LogUtils::ShowLog(std::string_view moduleName, std::string_view msg) {
  if (Log().IsOn(moduleName)) console::Info(fmt::format("[MT] {} {}", moduleName, msg));
}

void LogUtils::SetLogEnbale(std::string_view moduleName, bool state) {
  const std::scoped_lock lock(Log().Mutex);
  Log().ModuleState[std::string(moduleName)] = state;
}

void LogUtils::ShowLog(std::string_view msg) {
  if (Log().Enabled) console::Info(msg);
}

void LogUtils::SetLogEnbale(bool state) { Log().Enabled = state; }

void LogUtils::StartLogCache(std::int32_t cacheInterval, std::int64_t cacheSize) {
  Log().Cache->Start(cacheInterval, cacheSize);
}

void LogUtils::StopLogCache() { Log().Cache->Stop(); }
void LogUtils::ClearLogCache() { Log().Cache->Clear(); }

}  // namespace CoreKit::Util
