#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <vector>

#include "orvalis/base/time/date_time.h"
#include "orvalis/common/family.h"

namespace Orvalis::Common {

struct FrequentCheckConfig {
  /// The seconds of the first lock, and the seconds that every lock adds to the next.
  float FreezeTime = 0;
  float Factorial = 0;

  /// The length of a window, and the most attempts that it allows.
  std::int32_t ThrottleMillSeconds = 0;
  std::int32_t CheckLockCount = 0;

  /// A history of more than twice this length is cut to it.
  std::int32_t CacheCount = 0;
};

struct FrequentCheckResult {
  bool Locked = false;
  /// 0 unless locked.
  float FreezeSeconds = 0;

  bool operator==(const FrequentCheckResult&) const = default;
};

/// Judges how often the player repeats an action, which a tag names; what follows is up to the caller. A tag's history
/// is stored and outlives a restart, all else does not; times in it that are later than now, from before the calendar
/// was set back, are dropped. For one thread at a time.
template <class Family>
class BasicFrequentCheckUtil {
 public:
  using History = std::vector<DateTime>;

  /// Configures the tag and resets its freeze time. Its history and unfreeze time stay.
  static void FreshFreezeTime(const std::string& tag, float freezeTime, float factorial, std::int32_t millSeconds,
                              std::int32_t checkLockCount, std::int32_t cache);

  /// Records an attempt and judges it by the history alone, even during a freeze. Throws `KeyNotFoundError` for a tag
  /// that is not configured.
  static FrequentCheckResult CheckFrequent(const std::string& tag);

  /// The local time at which the freeze after the last attempt ends, whether that was locked or not, as the device's
  /// calendar reads now: the wait itself is measured on a clock that only goes forward.
  static std::optional<DateTime> GetUnFreezeTime(const std::string& tag);

  /// The seconds of the next lock; `addFactorial` lengthens the one after it. Throws as `CheckFrequent` does.
  static float GetFreezeTime(const std::string& tag, bool addFactorial = false);

  /// The history itself, valid until the runtime ends; the next check saves a change. A stored history that cannot be
  /// read counts as empty.
  static History& GetDateCache(const std::string& tag);
  static History& AddDateCache(const std::string& tag, DateTime dateTime);

  /// Cuts the times into windows, each ending `millisecond` after its first time. No times give one empty window.
  static std::vector<History> Throttle(std::span<const DateTime> dateTimes, std::int32_t millisecond);
  static std::vector<std::vector<std::int64_t>> Throttle(std::span<const std::int64_t> unixSeconds,
                                                         std::int32_t millisecond);

  /// All of a shorter sequence, and nothing unless `count` is positive.
  template <std::ranges::forward_range Sequence>
  static std::vector<std::ranges::range_value_t<Sequence>> TakeLast(const Sequence& source, std::int32_t count) {
    const auto skipped = std::max<std::ptrdiff_t>(0, std::ranges::distance(source) - std::max(count, 0));
    return {std::next(std::begin(source), skipped), std::end(source)};
  }
};

extern template class BasicFrequentCheckUtil<CommonFamily>;
extern template class BasicFrequentCheckUtil<AccountFamily>;

}  // namespace Orvalis::Common

namespace Orvalis::Utils {
using FrequentCheckUtil = Common::BasicFrequentCheckUtil<Common::CommonFamily>;
}

namespace Orvalis::Services::Accounts::Utils {
using FrequentCheckUtil = Common::BasicFrequentCheckUtil<Common::AccountFamily>;
}
