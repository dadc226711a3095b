#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/realname/records/account_id.h"

namespace Orvalis::RealName::Sundry {

/// The real-name module's clock, current player, ages, holidays and identity-card checks. Main thread only.
class ORVALIS_API RealNameSundry {
 public:
  /// The largest 64-bit value stands for "no birth time"; the smallest for "no date could be read".
  static constexpr std::int64_t kNoBirthUnix = INT64_MIN;

  /// The device's local time, unless a time was pinned here, which then stands still. Pinning `DateTime::Max()` lets
  /// the clock run again.
  static DateTime Now();
  static void SetNow(DateTime now);

  /// The last server time received; `DateTime::Min()` before any.
  static DateTime CacheServerTime();
  static void SetCacheServerTime(DateTime time);

  /// The rule record's switch, until code sets its own value for the rest of the run.
  static bool UseStricMode();
  static void SetUseStricMode(bool use);

  /// Whether identity-card numbers are checked here. Off unless the game turns it on.
  static bool NeedConfirmIdCardLocal();
  static void SetNeedConfirmIdCardLocal(bool need);

  /// How often the player changed the record on this device, kept under the rule record's preference key.
  static std::int32_t LocalCheckChangedCount();
  static void SetLocalCheckChangedCount(std::int32_t count);
  /// Counts one more change, and marks the current birth record as entered here with the changes left. Saves nothing.
  static void AddLocalChangeCount();

  /// Who the player is: the channel's user, the signed-in account or the device. A change since the last read raises
  /// `RealNameWrapper::OnSwitchAccount`, whose failures are only logged.
  static AccountIdentity AccountId();

  /// Whole years on `Now()`, never below 0; the birthday counts.
  static std::int32_t GetAge(DateTime birth);

  /// Whether `Now()` falls on a holiday: a holiday period first, then a make-up workday, then the weekend switch.
  static bool IsVacation();
  /// Both periods are closed at both ends.
  static bool IsVacationSpecial(DateTime time);
  static bool IsWorkdaySpecial(DateTime time);

  /// True, with an empty reason, while the local check is off. Never throws; the log names the failed step, never the
  /// number.
  static bool CheckIdCardForm(std::string_view id, std::string& failReason);
  static bool CheckIDCard18(std::string_view id, std::string& failReason);
  static bool CheckIDCard15(std::string_view id, std::string& failReason);

  /// The Unix seconds of the birth date's local midnight; `kNoBirthUnix` when no date results, and also with true for
  /// an unchecked number of an unusual length.
  static std::pair<bool, std::int64_t> GetIDCardBirthUnix(std::string_view id);
};

}  // namespace Orvalis::RealName::Sundry
