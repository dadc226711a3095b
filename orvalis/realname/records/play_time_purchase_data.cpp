/*
 * Counts play sessions and payments per player, and answers how much was played on a day, paid in
 * a month or played in the previous launch. The records live in one map that is loaded on first
 * use, and the changing statics work on the record from `Data` and then write the whole map back.
 * Ticks through `AddPlayTime` stretch the current session until `End` or `CutOffTime` closes it.
 * Sessions carry the time stamp of their launch, which has to be set before a session is made.
 * Loading closes old sessions, and trims by age only when the server's time is known.
 */
#include "orvalis/realname/records/play_time_purchase_data.h"

#include <algorithm>
#include <optional>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/text/format.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/net/base/time_fixer.h"
#include "orvalis/realname/records/internal/record_file.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/realname/records/real_name_data_save_path.h"
#include "orvalis/realname/records/real_name_sundry.h"

namespace Orvalis::RealName::PlayerData {
namespace {

using Config::RealNameConfig;
using Sundry::RealNameSundry;
using Utils::TimeUtil;
using Records = OrderedMap<std::string, std::shared_ptr<PlayTimePurchaseData>>;

constexpr std::int64_t kSecondsPerDay = 86400;

// The state behind the statics, held in the current runtime's slot. Empty `Records` means not
// loaded yet, which differs from a loaded map without entries. A launch time of 0 means that
// nothing was counted in this launch.
struct Store {
  std::optional<std::filesystem::path> Folder;
  std::optional<Records> Records;
  std::int64_t ThisTimeLaunchUnix = 0;
};

Store& Held() { return Runtime::Current().Slot<Store>(); }

DateTime OrNow(DateTime time) { return time == DateTime() ? RealNameSundry::Now() : time; }

/// A loaded record counts nothing yet: no session is alive or current, and empty ones go but the first.
void EndLoadedSessions(PlayTimePurchaseData& data) {
  // Going backwards keeps the places still to visit valid after an erase. The condition tests
  // before it decrements: with three sessions the loop visits 2 and 1, and with none or one it
  // does not run.
  for (PlayedTimeData& session : data.PlayedTime) session.Alive = false;
  for (std::size_t i = data.PlayedTime.size(); i-- > 1;) {
    if (data.PlayedTime[i].StartUnix == data.PlayedTime[i].EndUnix) {
      data.PlayedTime.erase(data.PlayedTime.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // The erasing above may have moved the sessions, so an old place would point at the wrong one.
  data.CurrentIndex.reset();
}

int MonthOf(std::uint16_t month) { return month == 0 ? RealNameSundry::Now().Month() : month; }

}  // namespace

// The launch stamp is read from the store at this moment, so `AddPlayTime` and `SetPlayTime` set
// it before they make a session.
PlayedTimeData::PlayedTimeData(std::int64_t startUnix, std::int64_t endUnix)
    : Alive(true), StartUnix(startUnix), EndUnix(endUnix), LaunchUnix(ThisTimeLaunchUnix()) {}

namespace {

/// The local day on which a session ends, if that is a later one than the day it starts.
std::optional<DateTime> LaterEndDay(const PlayedTimeData& session) {
  const auto start = TimeUtil::TryToDateTime(session.StartUnix);
  const auto end = TimeUtil::TryToDateTime(session.EndUnix);
  // Also nothing when either time has no date, so such a session is treated as one that stays
  // within its day.
  if (!start || !end || end->Date() <= start->Date()) return std::nullopt;
  return end->Date();
}

}  // namespace

bool PlayedTimeData::IsCrossDay() const { return LaterEndDay(*this).has_value(); }

// An end before the start counts as no play rather than as negative time.
std::int64_t PlayedTimeData::TotalPlaySeconds() const { return std::max<std::int64_t>(0, EndUnix - StartUnix); }

// Every save writes this for every session, so the local times are worked out once.
std::int64_t PlayedTimeData::LastdayPlaySeconds() const {
  // A session from 23:50 to 00:20 has 1800 seconds in total and 1200 on its last day, counted from
  // that day's midnight. One that stays within a day gives its total.
  const auto endDay = LaterEndDay(*this);
  return endDay ? std::max<std::int64_t>(0, EndUnix - TimeUtil::Unix(*endDay)) : TotalPlaySeconds();
}

std::int64_t PlayedTimeData::ThisTimeLaunchUnix() { return Held().ThisTimeLaunchUnix; }
void PlayedTimeData::SetThisTimeLaunchUnix(std::int64_t seconds) { Held().ThisTimeLaunchUnix = seconds; }

// Gives a copy, so changing it leaves the record as it was. The bounds test covers a place left
// over after the public list was changed from outside.
std::optional<PlayedTimeData> PlayTimePurchaseData::CurrectPlayTime() const {
  if (!CurrentIndex || *CurrentIndex >= PlayedTime.size()) return std::nullopt;
  return PlayedTime[*CurrentIndex];
}

// In single mode all accounts share one record; otherwise each account id has its own.
std::string PlayTimePurchaseData::DataKey() {
  if (RealNameConfig::Config()->IsSavePlayTimePurchaseSingle) return std::string(kSingleKey);
  return RealNameSundry::AccountId().Id;
}

std::shared_ptr<PlayTimePurchaseData> PlayTimePurchaseData::Data() {
  const std::string key = DataKey();
  auto& records = AllData();
  if (const auto* found = records.Find(key)) return *found;
  auto record = std::make_shared<PlayTimePurchaseData>();
  records.insert_or_assign(key, record);
  Save();
  return record;
}

void PlayTimePurchaseData::SetData(std::shared_ptr<PlayTimePurchaseData> record) {
  const std::string key = DataKey();
  AllData().insert_or_assign(key, std::move(record));
  Save();
}

std::filesystem::path PlayTimePurchaseData::SaveFolder() {
  auto& folder = Held().Folder;
  if (!folder) folder = RealNameDataSavePath::PlayTimePurchaseDataPath();
  return *folder;
}

// The reference points into the store and ends with `Clear`.
Records& PlayTimePurchaseData::AllData() {
  auto& records = Held().Records;
  if (records) return *records;
  records = ReadRecordFile<PlayTimePurchaseData>(SaveFolder() / kFileName, [](PlayTimePurchaseData& record) {
    for (const PlayedTimeData& session : record.PlayedTime) {
      // A throw here refuses the whole file, not just this session, and `ReadRecordFile` then sets
      // it aside.
      RequireDates({session.StartUnix, session.EndUnix, session.LaunchUnix});
    }
    for (const PurchaseData& payment : record.PurchaseDatas) RequireDates({payment.PayUnix});
    // The days past the window go only against the server's time: a device clock set ahead for one start would
    // otherwise erase a minor's month, and with it the limit the month had reached. The agent drops them when the
    // server's time arrives.
    const DateTime serverTime = RealNameSundry::CacheServerTime();
    if (serverTime != DateTime()) {
      FixRemoveOldData(record, serverTime);
    } else {
      EndLoadedSessions(record);
    }
  });
  if (!records || records->empty()) {
    const std::string key = DataKey();
    records.emplace();
    records->insert_or_assign(key, std::make_shared<PlayTimePurchaseData>());
    Save();
  }
  return *records;
}

void PlayTimePurchaseData::SetAllData(Records records) {
  Held().Records = std::move(records);
  Save();
}

// Reads the store directly, since `AllData` itself saves while it loads. With nothing loaded it
// writes an empty map over the file, so the records have to be loaded or set first.
void PlayTimePurchaseData::Save() {
  const auto& records = Held().Records;
  Data::DataHelper::Instance().WriteObject(records ? *records : Records(), SaveFolder() / kFileName);
}

// The folder and the launch time stay. Records handed out earlier live on, but are no longer part
// of what gets saved.
void PlayTimePurchaseData::Clear() {
  Data::DataHelper::Instance().DeleteFile(SaveFolder() / kFileName);
  Held().Records.reset();
}

// All the time since the last tick counts as play, so a pause has to close the session first.
// Ticks at 1000, 1060 and 1030 leave a closed session of 60 seconds and open a new one at 1030.
void PlayTimePurchaseData::AddPlayTime(DateTime now) {
  const std::int64_t t = TimeUtil::Unix(OrNow(now));
  if (PlayedTimeData::ThisTimeLaunchUnix() == 0) PlayedTimeData::SetThisTimeLaunchUnix(t);
  const auto record = Data();
  // A clock set back would shorten the session and lose the play it holds, so that session ends where it was.
  if (record->CurrentIndex && t < record->PlayedTime[*record->CurrentIndex].EndUnix) {
    record->PlayedTime[*record->CurrentIndex].Alive = false;
    record->CurrentIndex.reset();
  }
  if (record->CurrentIndex) {
    record->PlayedTime[*record->CurrentIndex].EndUnix = t;
  } else {
    // A new session starts with no length; the next tick gives it its first seconds.
    record->PlayedTime.emplace_back(t, t);
    record->CurrentIndex = record->PlayedTime.size() - 1;
  }
  Save();
}

void PlayTimePurchaseData::End(bool updateTime) {
  const auto record = Data();
  if (record->CurrentIndex) {
    PlayedTimeData& session = record->PlayedTime[*record->CurrentIndex];
    session.Alive = false;
    // A clock set back ends the session where it was, as a tick on it does, and loses none of its play.
    if (updateTime) session.EndUnix = std::max(session.EndUnix, TimeUtil::Unix(RealNameSundry::Now()));
    record->CurrentIndex.reset();
  }
  Log::LogHelper::Instance().Log("PlayTimePurchaseData End");
  Save();
}

void PlayTimePurchaseData::CutOffTime() {
  Log::LogHelper::Instance().Log("CutOffTime");
  End(false);
}

// The extra text is stored as present but empty, unlike the payment of `SetMonthPay`, which has
// none.
void PlayTimePurchaseData::AddPay(float amount, DateTime now) { AddPayWithExtra(amount, {}, now); }

void PlayTimePurchaseData::AddPayWithExtra(float amount, std::string extraData, DateTime now) {
  const std::int64_t t = TimeUtil::Unix(OrNow(now));
  Log::LogHelper::Instance().Log(text::Format("PlayTimePurchaseData AddPay {0},{1}", t, amount));
  PurchaseData payment(amount, t);
  payment.ExtraData = std::move(extraData);
  Data()->PurchaseDatas.push_back(std::move(payment));
  Save();
}

// Payments of other months go too. The first of the month is enough of a date, since `GetMonthPay`
// compares only the month.
void PlayTimePurchaseData::SetMonthPay(float pay, std::uint16_t month) {
  const DateTime first(Utils::TimeFixer::Time().Year(), MonthOf(month), 1);
  Data()->PurchaseDatas = {PurchaseData(pay, TimeUtil::Unix(first))};
  Save();
}

// Despite its name, `startDate` is the end: 3600 seconds with an end at 10000 give a start at
// 6400. Sessions of earlier launches are dropped as well.
void PlayTimePurchaseData::SetPlayTime(std::int64_t playSeconds, DateTime startDate) {
  const std::int64_t end = TimeUtil::Unix(OrNow(startDate));
  // The session belongs to this launch, so that it is counted on and not taken for the last launch's.
  if (PlayedTimeData::ThisTimeLaunchUnix() == 0) PlayedTimeData::SetThisTimeLaunchUnix(end);
  const auto record = Data();
  record->PlayedTime = {PlayedTimeData(end - playSeconds, end)};
  record->CurrentIndex = 0;
  Save();
}

float PlayTimePurchaseData::GetMonthPay(std::uint16_t month) {
  const int wanted = MonthOf(month);
  float sum = 0;
  for (const PurchaseData& payment : Data()->PurchaseDatas) {
    const auto time = TimeUtil::TryToDateTime(payment.PayUnix);
    if (time && time->Month() == wanted) sum += payment.PayTotalMount;
  }
  return sum;
}

// A session is found by the day it ends and adds only its part on that day, so one from 23:50 to
// 00:20 adds 1200 seconds to the second day.
std::int32_t PlayTimePurchaseData::GetDailyPlayTime(DateTime date) {
  const std::int32_t day = TimeUtil::Subtract2000_01_01Day(OrNow(date));
  std::int64_t sum = 0;
  for (const PlayedTimeData& session : Data()->PlayedTime) {
    const auto end = TimeUtil::TryToDateTime(session.EndUnix);
    if (end && TimeUtil::Subtract2000_01_01Day(*end) == day) sum += session.LastdayPlaySeconds();
  }
  // The sum is capped so that narrowing it cannot wrap into a negative time.
  return static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
}

// Sums the sessions by launch stamp. With launches of 600 + 300 and then 120 seconds, the last
// being this one, the answer is 900.
std::int64_t PlayTimePurchaseData::GetLastGameTime() {
  std::vector<std::pair<std::int64_t, std::int64_t>> launches;  // Launch and its play, in the order of first sessions.
  for (const PlayedTimeData& session : Data()->PlayedTime) {
    const auto launch = std::ranges::find(launches, session.LaunchUnix, &std::pair<std::int64_t, std::int64_t>::first);
    if (launch == launches.end()) {
      launches.emplace_back(session.LaunchUnix, session.TotalPlaySeconds());
    } else {
      launch->second += session.TotalPlaySeconds();
    }
  }
  // Until this launch has counted anything, the last group already is the previous launch. The
  // size test below keeps the unsigned subtraction from wrapping.
  const std::size_t skip = PlayedTimeData::ThisTimeLaunchUnix() != 0 ? 1 : 0;
  return launches.size() > skip ? launches[launches.size() - 1 - skip].second : 0;
}

// An empty `keys` removes all records, and the store stays loaded without any.
void PlayTimePurchaseData::RemoveOldData(const std::vector<std::string>& keys) {
  auto& records = AllData();
  for (auto entry = records.begin(); entry != records.end();) {
    entry = std::ranges::find(keys, entry->first) == keys.end() ? records.erase(entry) : std::next(entry);
  }
  Save();
}

// Works only on the record it is given and does not save. The load calls it before the store is
// filled, so going through `Data` here would start the load again.
void PlayTimePurchaseData::FixRemoveOldData(PlayTimePurchaseData& data, DateTime now) {
  EndLoadedSessions(data);
  RemoveMaxSaveDayData(data, now);
}

void PlayTimePurchaseData::RemoveMaxSaveDayData(PlayTimePurchaseData& data, DateTime now) {
  // On 31 March the cutoff falls on the last day of February, so a payment dated the first still
  // counts through the whole month.
  const std::int64_t cutoff = TimeUtil::Unix(OrNow(now).AddDays(-31));
  // Copied before the erasing, which shifts the places: with five sessions, the last current and
  // two too old, the place goes from 4 to 2.
  const std::optional<PlayedTimeData> current = data.CurrectPlayTime();
  std::erase_if(data.PlayedTime, [cutoff](const PlayedTimeData& session) { return session.StartUnix < cutoff; });
  std::erase_if(data.PurchaseDatas, [cutoff](const PurchaseData& payment) { return payment.PayUnix < cutoff; });
  // The current session is the last one, if it survived.
  if (data.CurrentIndex) {
    data.CurrentIndex = current && !data.PlayedTime.empty() && data.PlayedTime.back().StartUnix == current->StartUnix
                            ? std::optional(data.PlayedTime.size() - 1)
                            : std::nullopt;
  }
}

// Each run is measured from its first session, not from the one before. With `day` 1, starts at 0,
// 50000 and 90000 give two runs, the second holding only 90000; a distance of exactly 86400 stays
// in the run. The sessions are expected oldest first.
std::vector<std::vector<PlayedTimeData>> RealNameConst::Throttle(const std::vector<PlayedTimeData>& sessions,
                                                                 std::int32_t day) {
  std::vector<std::vector<PlayedTimeData>> runs;
  for (const PlayedTimeData& session : sessions) {
    if (runs.empty() || session.StartUnix - runs.back().front().StartUnix > std::int64_t{day} * kSecondsPerDay) {
      runs.emplace_back();
    }
    runs.back().push_back(session);
  }
  return runs;
}

}  // namespace Orvalis::RealName::PlayerData
