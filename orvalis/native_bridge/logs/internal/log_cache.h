#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "orvalis/base/async/task.h"
#include "orvalis/platform/device/console.h"

namespace CoreKit::Util {

/// The cache behind `LogUtils`, which describes its operations. A `shared_ptr` must own it.
class LogCache : public std::enable_shared_from_this<LogCache> {
 public:
  void Start(std::int32_t intervalMilliseconds, std::int64_t sizeLimit);
  void Stop();
  void Clear();

 private:
  static Orvalis::Task<> WriteUntilStopped(std::shared_ptr<LogCache> self, std::stop_token stop);

  Orvalis::console::LineEvent::Handler Listener();
  void HandleLog(std::string_view logString, std::string_view stackTrace, Orvalis::console::LogType type);
  std::string TakeLines();
  void WriteBatch();

  std::stop_source stop_;
  std::optional<Orvalis::Task<>> writer_;  // From a start to the next stop, also if it ends by itself.

  std::atomic<std::int32_t> intervalMilliseconds_ = 0;
  std::atomic<std::int64_t> sizeLimit_ = 0;

  // The writer's own. Both outlast a stop.
  std::int64_t writtenSize_ = 0;
  bool isFull_ = false;

  std::mutex mutex_;  // Guards what follows.
  std::string lines_;
};

}  // namespace CoreKit::Util
