/*
 * Keeps each player's real-name record, and from it answers age, player type and whether the name
 * may still be changed. The records sit in one map, loaded on first use and reached by the
 * account's key or the device's. The static questions go through `Data`, which makes a missing
 * record and marks it as active, and `RemoveOldData` later uses that mark to choose which records
 * stay. Names are masked on the way to the file, while the map in memory can still hold them.
 */
#include "orvalis/realname/records/player_birth_name_data.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/text/format.h"
#include "orvalis/common/config/common_wrapper.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/realname/records/internal/record_file.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/realname/records/real_name_data_save_path.h"
#include "orvalis/realname/records/real_name_sundry.h"

namespace Orvalis::RealName::PlayerData {
namespace {

using Config::RealNameConfig;
using Sundry::RealNameSundry;
using Utils::TimeUtil;
using Records = OrderedMap<std::string, std::shared_ptr<PlayerBirthNameData>>;

constexpr std::string_view kSinglePrefix = "DefaultPlayerBirthNameData_";
constexpr std::string_view kMaxCacheAgeKey = "MaxCacheAge";

// Empty `Records` means not loaded yet. The folder is worked out once and outlives `Clear`.
struct Store {
  std::optional<std::filesystem::path> Folder;
  std::optional<Records> Records;
};

Store& Held() { return Runtime::Current().Slot<Store>(); }

std::int64_t NowUnix() { return TimeUtil::Unix(RealNameSundry::Now()); }

std::string DeviceText() { return Common::CommonWrapper::Wrapper()->ChannelName_DeviceId(); }

// A missing record is made and saved at once. The activity time is set after that and only in
// memory, so it reaches the file with the next save.
std::shared_ptr<PlayerBirthNameData> Get(const std::string& key) {
  auto& records = PlayerBirthNameData::AllData();
  std::shared_ptr<PlayerBirthNameData> record;
  if (const auto* found = records.Find(key)) {
    record = *found;
  } else {
    record = std::make_shared<PlayerBirthNameData>();
    records.insert_or_assign(key, record);
    PlayerBirthNameData::Save();
  }
  record->ActiveUnix = NowUnix();
  return record;
}

void Put(const std::string& key, std::shared_ptr<PlayerBirthNameData> record) {
  PlayerBirthNameData::AllData().insert_or_assign(key, std::move(record));
  PlayerBirthNameData::Save();
}

}  // namespace

DateTime PlayerBirthNameData::GetBirthday() const {
  if (BirthUnix == DefaultBirthUnix) return DefaultBirthDay();
  // A number of an unusual length leaves no date; such a player counts as the youngest there is.
  return TimeUtil::TryToDateTime(BirthUnix).value_or(DefaultBirthDay());
}

std::int32_t PlayerBirthNameData::GetRealAge() const { return RealNameSundry::GetAge(GetBirthday()); }

bool PlayerBirthNameData::GetIsAdult() const { return GetRealAge() >= RealNameConfig::Config()->AgeOfAdult; }

std::shared_ptr<PlayerBirthNameData> PlayerBirthNameData::Clone() const {
  auto copy = std::make_shared<PlayerBirthNameData>();
  CopyTo(*copy);
  return copy;
}

// `ActiveUnix` and `OriginUnix` are left as the target has them, so a `Clone` does not carry them
// over either.
void PlayerBirthNameData::CopyTo(PlayerBirthNameData& other) const {
  other.Name = Name;
  other.BirthUnix = BirthUnix;
  other.RealNameNetHash = RealNameNetHash;
  other.RemainModifyTimes = RemainModifyTimes;
  other.DataFrom = DataFrom;
  other.IsCopy = IsCopy;
  other.PendingData = PendingData;
}

void PlayerBirthNameData::ClearData() {
  // Kept across the reset so that the cleared record holds its rank in `RemoveOldData`. Nothing is
  // saved here; that is left to the caller.
  const std::int64_t activeUnix = ActiveUnix;
  *this = PlayerBirthNameData();
  ActiveUnix = activeUnix;
  OriginUnix = NowUnix();
}

// Holds the name and the birth time in the clear; `ToLogString` gives whether the player is
// verified in their place.
std::string PlayerBirthNameData::ToString() const {
  return text::Format("{0},{1},{2},{3},{4},{5},{6}", Name, BirthUnix, RealNameNetHash, RemainModifyTimes, DataFrom,
                      IsCopy, OriginUnix);
}

std::string PlayerBirthNameData::ToLogString() const {
  return text::Format("verified:{0},hash:{1},remain:{2},from:{3},copy:{4},pending:{5},origin:{6}", GetIsVerified(),
                      RealNameNetHash, RemainModifyTimes, DataFrom, IsCopy, PendingData.isPending, OriginUnix);
}

std::string PlayerBirthNameData::DataKey() {
  if (RealNameConfig::Config()->IsSavePlayerBirthSingle) return std::string(kSinglePrefix) + DeviceText();
  return RealNameSundry::AccountId().Id;
}

// In single mode this equals `DataKey`, so `Data` and `DeviceRealNameData` reach the same record.
// Otherwise the device has a record under its bare text, beside those of the accounts.
std::string PlayerBirthNameData::DeviceRealNameDataKey() {
  return (RealNameConfig::Config()->IsSavePlayerBirthSingle ? std::string(kSinglePrefix) : std::string()) +
         DeviceText();
}

std::shared_ptr<PlayerBirthNameData> PlayerBirthNameData::Data() { return Get(DataKey()); }
void PlayerBirthNameData::SetData(std::shared_ptr<PlayerBirthNameData> record) { Put(DataKey(), std::move(record)); }
std::shared_ptr<PlayerBirthNameData> PlayerBirthNameData::DeviceRealNameData() { return Get(DeviceRealNameDataKey()); }
void PlayerBirthNameData::SetDeviceRealNameData(std::shared_ptr<PlayerBirthNameData> record) {
  Put(DeviceRealNameDataKey(), std::move(record));
}

std::filesystem::path PlayerBirthNameData::SaveFolder() {
  auto& folder = Held().Folder;
  if (!folder) folder = RealNameDataSavePath::PlayerBirthNameDataPath();
  return *folder;
}

Records& PlayerBirthNameData::AllData() {
  auto& records = Held().Records;
  if (records) return *records;
  // The birth time has marks of its own for no date, which `GetBirthday` reads.
  records = ReadRecordFile<PlayerBirthNameData>(SaveFolder() / kFileName, [](const PlayerBirthNameData& record) {
    // One time without a date refuses the whole file, which is then set aside and replaced by a
    // fresh store.
    RequireDates(
        {record.ActiveUnix, record.OriginUnix, record.PendingData.pendingUnix, record.PendingData.lastRequestUnix});
  });
  if (!records || records->empty()) {
    // The key is asked for before the store exists, since asking may raise an account switch.
    const std::string key = DataKey();
    records.emplace();
    records->insert_or_assign(key, std::make_shared<PlayerBirthNameData>());
    Save();
  }
  return *records;
}

void PlayerBirthNameData::SetAllData(Records records) {
  Held().Records = std::move(records);
  Save();
}

void PlayerBirthNameData::Save() {
  // A name stays in memory for this run, and is never written: nothing reads it back, since every start masks the
  // names it finds.
  Records masked;
  // Reads the store directly, since `AllData` calls this while it loads. With nothing loaded, an
  // empty map is written.
  if (const auto& records = Held().Records) {
    for (const auto& [key, record] : *records) {
      // A full copy, not a `Clone`, which would lose the activity and origin times from the file.
      // Masking the record itself would take the name from memory too.
      auto copy = std::make_shared<PlayerBirthNameData>(*record);
      // An empty name stays empty, so the file still tells a record without a name from one whose
      // name was hidden.
      if (!copy->Name.empty()) copy->Name = kMaskedName;
      masked.insert_or_assign(key, std::move(copy));
    }
  }
  Data::DataHelper::Instance().WriteObject(masked, SaveFolder() / kFileName);
}

// The next use finds no file and starts a fresh store. Records handed out earlier are no longer
// part of it.
void PlayerBirthNameData::Clear() {
  Data::DataHelper::Instance().DeleteFile(SaveFolder() / kFileName);
  Held().Records.reset();
}

// Keeps the `MaxSaveDataCount` most recently active records. The masking and the origin times
// below apply even when nothing has to go.
void PlayerBirthNameData::RemoveOldData() {
  auto& records = AllData();
  if (records.size() > MaxSaveDataCount) {
    // Newest first; among equal times the earlier entry stays ahead.
    struct Entry {
      std::int64_t ActiveUnix;
      std::size_t Position;
      std::string Key;
    };
    std::vector<Entry> byActivity;
    // The size before the push is the entry's place in the map, which settles ties. The keys are
    // copied, so they stay valid while records are erased.
    for (const auto& [key, record] : records) byActivity.push_back({record->ActiveUnix, byActivity.size(), key});
    std::ranges::sort(byActivity, [](const Entry& a, const Entry& b) {
      return a.ActiveUnix != b.ActiveUnix ? a.ActiveUnix > b.ActiveUnix : a.Position < b.Position;
    });
    for (std::size_t i = MaxSaveDataCount; i < byActivity.size(); ++i) records.erase(byActivity[i].Key);
  }
  const std::int64_t now = NowUnix();
  for (const auto& [key, record] : records) {
    record->Name = kMaskedName;
    // 0 stands for an origin not set yet; all such records get the same moment.
    if (record->OriginUnix == 0) record->OriginUnix = now;
  }
  Save();
}

// Even these plain questions go through `Data`, so they may create and save a record, and they
// refresh its activity time.
bool PlayerBirthNameData::IsVerified() { return Data()->GetIsVerified(); }
bool PlayerBirthNameData::IsPending() { return Data()->PendingData.isPending; }
DateTime PlayerBirthNameData::BirthDay() { return Data()->GetBirthday(); }
std::int32_t PlayerBirthNameData::RealAge() { return RealNameSundry::GetAge(BirthDay()); }

// One value under one key, shared by all records, and 0 while none is stored.
std::int32_t PlayerBirthNameData::MaxCacheAge() { return Data::DataHelper::Instance().GetInt(kMaxCacheAgeKey, 0); }

void PlayerBirthNameData::SetMaxCacheAge(std::int32_t age) {
  Data::DataHelper::Instance().SetInt(kMaxCacheAgeKey, age);
}

// With `UseMaxCacheAge` the age can only rise: after a 20 has been stored, a real age of 12 still
// gives 20, also for another account. Without it the stored value is neither read nor raised.
std::int32_t PlayerBirthNameData::Age() {
  const std::int32_t real = RealAge();
  if (!RealNameConfig::Config()->UseMaxCacheAge) return real;
  if (MaxCacheAge() < real) SetMaxCacheAge(real);
  return MaxCacheAge();
}

// Uses the age from `Age`, so it can differ from the record's own `GetIsAdult`, which takes the
// real one.
bool PlayerBirthNameData::IsAdult() { return Age() >= RealNameConfig::Config()->AgeOfAdult; }

PlayerType PlayerBirthNameData::PlayerType() {
  // Comes first, so an unverified player is a visitor whatever the age says.
  if (!IsVerified()) return PlayerType::Visitor;
  return IsAdult() ? PlayerType::Adult : PlayerType::Children;
}

// The order of the tests decides. Where the channel supplies the information, only its own
// switches count; otherwise a pending request is looked at before the verified state.
bool PlayerBirthNameData::CanChangeRealName() {
  const auto config = RealNameConfig::Config();
  const auto record = Data();
  const bool verified = record->GetIsVerified();
  if (config->RealNameInfoFrom == Config::RealNameInfoFrom::Channel) {
    // An unverified player needs only the window switch, a verified one both.
    return config->CanChannelPullRealNameWindow && (!verified || config->CanChannelChangeRealName);
  }
  if (record->PendingData.isPending) return config->CanPendingChangeRealName;
  if (!verified) return true;
  if (record->RemainModifyTimes == 0 || !config->CanChangeRealName) return false;
  // Local data or a minor may change here. With `AgeOfAdult` at 18, a player of 20 whose data came
  // from elsewhere depends on the last switch.
  if (record->DataFrom == DataFrom::Local || !IsAdult()) return true;
  return config->CanAdultChangeRealName;
}

}  // namespace Orvalis::RealName::PlayerData
