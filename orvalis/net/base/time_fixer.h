#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/async/timer.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/common/hub/contracts.h"
#include "orvalis/common/hub/singleton.h"

namespace Orvalis::Utils {

/// Keeps the login server's time beside the device's. It only records the two and corrects nothing. Safe from any
/// thread.
class ORVALIS_API TimeFixer final : public Common::Singleton<TimeFixer>, public Common::ILifeCycle {
 public:
  /// The server's time, and the device's when that arrived.
  struct Reading {
    DateTime NetTime;
    DateTime LocalTime;

    bool operator==(const Reading&) const = default;
  };

  static constexpr std::uint32_t RunLocalIntervalSecond = 1;
  static constexpr std::uint32_t FixLocalTimeIntervalSecond = 1800;

  /// The device's local time.
  static DateTime Time() { return DateTime::Now(); }

  /// Fetches the time, and then counts seconds and fetches again at intervals until the runtime ends. Call it once. A
  /// first fetch that throws, as it does when no login server can be found, goes to the error sink and starts nothing.
  void Start() override;
  /// The timers need neither frames nor stopping, so these do nothing.
  void Update() override {}
  void Destroy() override {}

  /// From the last successful fetch; zero dates before it.
  Reading Net2LocalTime() const;
  /// Counted since the first fetch ended.
  std::uint64_t PassSeconds() const { return passSeconds_; }

  /// For the game's own use.
  std::atomic<bool> CanAdjustTime = false;

 private:
  friend Singleton;

  TimeFixer() = default;

  Task<> FetchAndStartTimers();
  Task<> GetNetTime();

  std::atomic<std::uint64_t> passSeconds_ = 0;
  mutable std::mutex mutex_;  // Guards what follows.
  Reading net2LocalTime_;
  std::vector<Timer> timers_;
};

}  // namespace Orvalis::Utils
