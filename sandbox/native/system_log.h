#pragma once

#include <memory>
#include <string>

#include "sandbox/native/native_side.h"

namespace Orvalis::sandbox {

/// The device's system log, and the native log collector that reads it. Safe from any thread. `side` must live for as
/// long as lines are written.
class SystemLog {
 public:
  /// Gives `side` the collector's class. Without `isReadable` the collector says that it may not read the log.
  explicit SystemLog(NativeSide& side, bool isReadable = true);

  /// Hands the line to the listener of every started collector, on a native thread, and waits for them.
  void Write(const std::string& line);

  /// How many collectors are started.
  int Readers() const;

 private:
  struct Listeners;

  NativeSide& side_;
  std::shared_ptr<Listeners> listeners_;
};

}  // namespace Orvalis::sandbox
