#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/native_bridge/logs/logcat_listener.h"
#include "orvalis/platform/device/console.h"

namespace CoreKit::Util {

/// Gathers the lines of the device's system log, or of the console where that cannot be read, and posts them in batches
/// to a log-collection endpoint. One thread at a time may start and stop it. The rest is safe from any thread, and
/// never waits for the network or reports its failures.
class ORVALIS_API LogCollector {
 public:
  LogCollector();
  LogCollector(const LogCollector&) = delete;
  LogCollector& operator=(const LogCollector&) = delete;

  /// Stops. The last posts run on.
  ~LogCollector();

  /// Stops first, so what is queued still goes to the earlier session. Lines from before the first start go to this
  /// one. A plain-HTTP address gets nothing: the refusal is logged, and the lines are dropped.
  void Start(std::string serverPostURL, std::string sessionID);

  /// Stops listening and posts what is queued, after a post that is under way.
  void Stop();

  /// Queues a marker line.
  void Label(std::string_view text);

  /// Queues a line, and flushes if more than 500 are queued or the last flush is more than a minute old.
  void ReceivedLog(std::string_view line);

  /// The same for a line of the console.
  void ReceivedHostLog(std::string_view line, std::string_view stackTrace, Orvalis::console::LogType type);

  /// Posts what is queued, unless a post is under way.
  void Flush();

 private:
  class Outbox;

  const std::shared_ptr<Outbox> outbox_;
  std::optional<LogcatListener> logcatListener_;
};

}  // namespace CoreKit::Util
