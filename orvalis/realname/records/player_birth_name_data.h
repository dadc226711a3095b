#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/base/text/ordered_map.h"
#include "orvalis/base/time/date_time.h"

namespace Orvalis::RealName::PlayerData {

/// Where a record came from: entered on this device, from the channel, or from the maker's server.
ORVALIS_ENUM(DataFrom, std::int32_t, Local = 0, Channel = 1, OrvalisServer = 2);

/// How the limits treat a player.
ORVALIS_ENUM(PlayerType, std::int32_t, Visitor = 0, Children = 1, Adult = 2);

/// A verification that waits for the server: since when, and when the server was last asked (Unix seconds).
struct ORVALIS_API PendingState {
  bool isPending = false;
  std::int64_t pendingUnix = 0;
  std::int64_t lastRequestUnix = 0;

  static constexpr auto kFields =
      std::tuple{json::Field("Item1", &PendingState::isPending), json::Field("Item2", &PendingState::pendingUnix),
                 json::Field("Item3", &PendingState::lastRequestUnix)};
};

/// A player's real-name record, and the store of all of them on this device, keyed by account or by device, in
/// "PlayerBirthNameDatas.json". Main thread only.
///
/// Records are shared: a caller may hold one across a wait while the store forgets or replaces it. The device and the
/// current record may be the same object. Every change through the statics saves the whole file, atomically.
class ORVALIS_API PlayerBirthNameData {
 public:
  /// The birth time of a player who is not verified.
  static constexpr std::int64_t DefaultBirthUnix = INT64_MAX;
  static constexpr DateTime DefaultBirthDay() { return DateTime::Max(); }
  static constexpr std::uint16_t MaxSaveDataCount = 15;
  /// What stands for a name that is not kept.
  static constexpr std::string_view kMaskedName = "***";

  std::string Name;
  std::int64_t BirthUnix = DefaultBirthUnix;
  std::uint32_t RealNameNetHash = 0;
  std::uint32_t RemainModifyTimes = 0;
  PlayerData::DataFrom DataFrom = PlayerData::DataFrom::Local;
  bool IsCopy = false;
  PendingState PendingData;
  /// When the record was last handed out as current; the newest are kept.
  std::int64_t ActiveUnix = 0;
  /// When the record was made or cleared.
  std::int64_t OriginUnix = 0;

  /// `DefaultBirthDay()` while not verified, and also for a birth time that names no date.
  DateTime GetBirthday() const;
  bool GetIsVerified() const { return BirthUnix != DefaultBirthUnix; }
  std::int32_t GetRealAge() const;
  /// By the real age, never the device's largest one.
  bool GetIsAdult() const;

  /// Copies everything but the two times.
  std::shared_ptr<PlayerBirthNameData> Clone() const;
  void CopyTo(PlayerBirthNameData& other) const;
  /// Forgets the player and stamps the origin with now; keeps the active time. Saves nothing.
  void ClearData();

  /// Holds the name and the birth time: for the debug panel, never for a log.
  std::string ToString() const;
  /// What a log may show.
  std::string ToLogString() const;

  // The current player's record, made and saved when missing. A read marks it active, in memory.
  static std::shared_ptr<PlayerBirthNameData> Data();
  static void SetData(std::shared_ptr<PlayerBirthNameData> record);
  static std::shared_ptr<PlayerBirthNameData> DeviceRealNameData();
  static void SetDeviceRealNameData(std::shared_ptr<PlayerBirthNameData> record);

  static std::string DataKey();
  static std::string DeviceRealNameDataKey();

  /// Loaded on first use. A missing or unreadable file gives a fresh store of one new record, saved at once; so does a
  /// file with a time that no calendar holds (the birth time has marks of its own), which is then set aside. The file
  /// holds every name that is not empty as `kMaskedName`.
  static OrderedMap<std::string, std::shared_ptr<PlayerBirthNameData>>& AllData();
  static void SetAllData(OrderedMap<std::string, std::shared_ptr<PlayerBirthNameData>> records);
  static std::filesystem::path SaveFolder();
  /// The store's file in that folder.
  static constexpr std::string_view kFileName = "PlayerBirthNameDatas.json";
  static void Save();
  /// Deletes the file and forgets the store.
  static void Clear();
  /// Keeps the 15 most recently active records, masks every name in memory too and stamps missing origins, then saves.
  static void RemoveOldData();

  // On the current record.
  static bool IsVerified();
  static bool IsPending();
  static DateTime BirthDay();
  static std::int32_t RealAge();
  /// The largest age seen on this device, kept as a preference.
  static std::int32_t MaxCacheAge();
  static void SetMaxCacheAge(std::int32_t age);
  /// The real age, or with `UseMaxCacheAge` the largest one seen, which this read raises and stores.
  static std::int32_t Age();
  static bool IsAdult();
  static PlayerData::PlayerType PlayerType();
  static bool CanChangeRealName();

  static constexpr auto kFields = std::tuple{json::Field("Name", &PlayerBirthNameData::Name),
                                             json::Field("BirthUnix", &PlayerBirthNameData::BirthUnix),
                                             json::Field("RealNameNetHash", &PlayerBirthNameData::RealNameNetHash),
                                             json::Field("RemainModifyTimes", &PlayerBirthNameData::RemainModifyTimes),
                                             json::Field("DataFrom", &PlayerBirthNameData::DataFrom),
                                             json::Field("IsCopy", &PlayerBirthNameData::IsCopy),
                                             json::Field("PendingData", &PlayerBirthNameData::PendingData),
                                             json::Field("ActiveUnix", &PlayerBirthNameData::ActiveUnix),
                                             json::Field("OriginUnix", &PlayerBirthNameData::OriginUnix)};
};

}  // namespace Orvalis::RealName::PlayerData
