#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/platform/native/object.h"

namespace CoreKit::Util {

/// Hears the device's system log through the native log collector. One thread at a time may start and stop it, and
/// what goes wrong on the native side arrives as `native::Failure`.
class ORVALIS_API LogcatListener {
 public:
  using LineEvent = Orvalis::Event<void(std::string_view line)>;

  LogcatListener() = default;
  LogcatListener(const LogcatListener&) = delete;
  LogcatListener& operator=(const LogcatListener&) = delete;

  /// Stops; a failure of that is logged.
  ~LogcatListener();

  /// Raised for each line, on the native collector's thread.
  LineEvent& logMessageReceivedThreaded() { return *onLine_; }

  /// False also on a host that has no native collector.
  bool canReadFromLogcat();

  void Start(const std::optional<std::string>& arguments = std::nullopt);
  void Stop();

 private:
  const Orvalis::native::Object& NativeObject();

  // Shared with the proxy, which the native side may keep for longer than this object lives.
  const std::shared_ptr<LineEvent> onLine_ = std::make_shared<LineEvent>();
  Orvalis::native::Object nativeObject_;
};

}  // namespace CoreKit::Util
