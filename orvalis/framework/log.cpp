/*
 * Keeps the lowest written level in a slot of the current runtime, atomic so that one thread may
 * set it while others log.
 */
#include "orvalis/framework/log.h"

#include <atomic>

#include "orvalis/base/async/runtime.h"

namespace brinnet {
namespace {

struct Threshold {
  std::atomic<Log::ELogLevel> Level = Log::ELogLevel::Info;
};

}  // namespace

Log::ELogLevel Log::LogLevel() { return Orvalis::Runtime::Current().Slot<Threshold>().Level; }

void Log::SetLogLevel(ELogLevel level) { Orvalis::Runtime::Current().Slot<Threshold>().Level = level; }

}  // namespace brinnet
