#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/base/time/time_span.h"

namespace Orvalis::Utils {

ORVALIS_ENUM(TimeUnit, std::int32_t, Invalid, Millsecond, Second, Minute, Hour, Day, Week, Month, Year);

/// Unix seconds, day numbers and Chinese duration texts. Safe from any thread.
class ORVALIS_API TimeUtil {
 public:
  using UnitCount = std::pair<TimeUnit, std::int32_t>;

  /// The culture of the dates in log lines, which is the one that `DateTime::ToString` writes.
  static constexpr std::string_view EnCultureInfo = "en";

  /// Both count from what the local clock read at the epoch, so they use the zone's offset of 1970 and are an hour out
  /// under summer time. Stored records depend on that. `ToDateTime` throws `ArgumentOutOfRangeError` beyond the years 1
  /// to 9999; `Unix` ignores the kind and truncates toward zero.
  static DateTime ToDateTime(std::int64_t unixSeconds);
  /// None where `ToDateTime` throws, as it may for a time read back from a file.
  static std::optional<DateTime> TryToDateTime(std::int64_t unixSeconds);
  static std::int64_t Unix(DateTime dateTime);

  /// Whole days since 2000-01-01, truncated toward zero.
  static DateTime Add2000_01_01Day(std::int32_t dayIndex);
  static std::int32_t Subtract2000_01_01Day(DateTime dateTime);
  static std::int32_t Subtract2000_01_01Day(std::int64_t unixSeconds);

  /// From 22:00 to 07:59.
  static bool AtNight(DateTime dateTime) { return dateTime.Hour() > 21 || dateTime.Hour() < 8; }

  static DateTime StartOfDay(DateTime theDate) { return theDate.Date(); }
  /// The day's last tick.
  static DateTime EndOfDay(DateTime theDate) { return theDate.Date().AddTicks(TimeSpan::kTicksPerDay - 1); }

  /// Whole days, else whole hours, else minutes and at least one. `Invalid` and 0 unless the span is positive.
  static UnitCount GetTimeMaxUnitFromDay2Minute(TimeSpan timeSpan);
  static UnitCount GetTimeMaxUnitFromDay2Minute(std::int32_t resetSeconds);
  static std::string GetTimeMaxUnitFromDay2MinuteStr(std::int64_t resetSeconds);

  /// "3小时". `Invalid` and `Week` have no text of their own and read as minutes.
  static std::string GetUnitStr(UnitCount unixDat);

  /// The years in the span, rounded to the nearest.
  static std::string ToReadableAgeString(TimeSpan span);

  /// The units of a readable span, each a pattern that takes the count as {0}. A unit that is a word may end in a
  /// space, which the last one of the text leaves out.
  struct ReadableUnits {
    std::string Days = "{0}天";
    std::string Hours = "{0}小时";
    std::string Minutes = "{0}分钟";
    std::string Seconds = "{0}秒";
  };

  /// "2天3小时5分钟", or seconds for less than a minute. Minutes round up after 30 seconds, and may then read 60.
  static std::string ToReadableString(TimeSpan span);
  /// The same in other units, such as those of the player's language.
  static std::string ToReadableString(TimeSpan span, const ReadableUnits& units);
};

}  // namespace Orvalis::Utils

namespace Orvalis::Services::Core::Libs {
using Utils::TimeUnit;
using Utils::TimeUtil;
}  // namespace Orvalis::Services::Core::Libs
