/*
 * Compares UTC times by elapsed time, by calendar day and by weeks that start on Monday.
 */
#include "orvalis/service_core/service_core.h"

namespace Orvalis::Services::Core {
namespace {

DateTime MondayOf(DateTime time) {
  // Sunday counts as 0, so Monday gives (1 + 6) % 7 = 0 and Sunday gives 6.
  const int daysSinceMonday = (static_cast<int>(time.Weekday()) + 6) % 7;
  return time.Date().AddDays(-daysSinceMonday);
}

}  // namespace

// Needs a full 24 hours, not just a new date; false if `utcTime2` is the earlier.
bool OrvalisServiceCore::HasPassedOneDay(DateTime utcTime1, DateTime utcTime2) {
  return utcTime2 - utcTime1 >= TimeSpan::FromDays(1);
}

bool OrvalisServiceCore::IsAfterAndSameDay(DateTime utcTime1, DateTime utcTime2) {
  return utcTime1.Date() == utcTime2.Date() && utcTime1 > utcTime2;
}

bool OrvalisServiceCore::IsInSameWeek(DateTime utcTime1, DateTime utcTime2) {
  return MondayOf(utcTime1) == MondayOf(utcTime2);
}

}  // namespace Orvalis::Services::Core
