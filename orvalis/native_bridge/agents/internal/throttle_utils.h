#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orvalis/base/text/enum.h"

namespace CoreKit::Util {

/// The limits of one tag, and where it stands. Times are milliseconds, as `ThrottleUtils::GetTime` counts them.
struct ThrottleConfig {
  std::string Tag;
  /// The length of a counting window, and how many calls one allows.
  std::int32_t DetectTimes = 0;
  std::int32_t LimitCounts = 0;
  /// How long the latest lock lasts: `BaseLockTime`, plus `DeltaTimes` for each of the `HasLockedCounts` locks so far.
  std::int32_t LockTimes = 0;
  std::int32_t DeltaTimes = 0;
  std::int32_t HasLockedCounts = 0;
  std::int32_t CurrentCounts = 0;
  std::int32_t LastLockedTime = 0;
  bool IsLocked = false;
  /// When the window began; -1 until a call is counted.
  std::int32_t CurrentLifeStartTime = -1;
  std::int32_t BaseLockTime = 0;
};

/// `Current` unlocks a tag and starts its count again; `Complete` also forgets its earlier locks.
ORVALIS_ENUM(ReFreshThrottleType, std::int32_t, Current = 0, Complete = 1);

/// Limits how often a tagged call may run. The call that exceeds a window's limit locks the tag, and the first call
/// after the lock begins a new count. Main thread only.
struct ThrottleUtils {
  /// Replaces what the tag had.
  static void AddThrottleMethod(ThrottleConfig config);
  static void RemoveThrottleMethod(std::string_view tag);

  /// Counts a call and tells whether it may run. An unknown tag always may.
  static bool CanExecute(std::string_view tag);

  static void ReFreshThrottleMethod(std::string_view tag, ReFreshThrottleType freshThrottleType);

  /// Begins a new window now.
  static void StartNewLife(ThrottleConfig& config);

  /// Replaces the windows that have run out. The agent hub calls it on each fixed step.
  static void Update();

  /// The unscaled game time in milliseconds. It wraps around after 24 days.
  static std::int32_t GetTime();
};

}  // namespace CoreKit::Util
