#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/text/ordered_map.h"
#include "orvalis/base/time/date_time.h"

namespace Orvalis::RealName::PlayerData {

/// One session of play, in Unix seconds.
struct ORVALIS_API PlayedTimeData {
  PlayedTimeData() = default;
  /// An alive session of this launch.
  PlayedTimeData(std::int64_t startUnix, std::int64_t endUnix);

  /// Whether it is being counted now; false for every session read from the file.
  bool Alive = false;
  std::int64_t StartUnix = 0;
  std::int64_t EndUnix = 0;
  /// The launch that made it.
  std::int64_t LaunchUnix = 0;

  /// Ends on a later local day than it starts.
  bool IsCrossDay() const;
  std::int64_t TotalPlaySeconds() const;
  /// The part on the day it ends.
  std::int64_t LastdayPlaySeconds() const;

  /// The first counted moment of this launch, or 0 before it.
  static std::int64_t ThisTimeLaunchUnix();
  static void SetThisTimeLaunchUnix(std::int64_t seconds);

  static constexpr auto kFields = std::tuple{json::Field("Alive", &PlayedTimeData::Alive),
                                             json::Field("StartUnix", &PlayedTimeData::StartUnix),
                                             json::Field("EndUnix", &PlayedTimeData::EndUnix),
                                             json::Field("LaunchUnix", &PlayedTimeData::LaunchUnix),
                                             json::Field("IsCrossDay", &PlayedTimeData::IsCrossDay),
                                             json::Field("TotalPlaySeconds", &PlayedTimeData::TotalPlaySeconds),
                                             json::Field("LastdayPlaySeconds", &PlayedTimeData::LastdayPlaySeconds)};
};

/// One payment, in yuan.
struct ORVALIS_API PurchaseData {
  PurchaseData() = default;
  PurchaseData(float amount, std::int64_t payUnix) : PayTotalMount(amount), PayUnix(payUnix) {}

  float PayTotalMount = 0;
  std::int64_t PayUnix = 0;
  /// The caller's own text; none for a payment taken over from the server.
  std::optional<std::string> ExtraData;

  static constexpr auto kFields =
      std::tuple{json::Field("PayTotalMount", &PurchaseData::PayTotalMount),
                 json::Field("PayUnix", &PurchaseData::PayUnix), json::Field("ExtraData", &PurchaseData::ExtraData)};
};

/// A player's sessions and payments of the last 31 days, and the store of all of them in "PlayTimePurchaseDatas.json".
/// Main thread only. Every change through the statics saves the whole file, atomically. A zero date-time argument
/// stands for the module's clock.
class ORVALIS_API PlayTimePurchaseData {
 public:
  static constexpr std::string_view kSingleKey = "DefaultPlayTimePurchaseData";

  /// Oldest first.
  std::vector<PlayedTimeData> PlayedTime;
  std::vector<PurchaseData> PurchaseDatas;
  /// The session being counted, as a place in `PlayedTime`.
  std::optional<std::size_t> CurrentIndex;

  /// What the file holds beside the sessions, and forgets when it is read.
  std::optional<PlayedTimeData> CurrectPlayTime() const;

  // The current player's record, made and saved when missing.
  static std::shared_ptr<PlayTimePurchaseData> Data();
  static void SetData(std::shared_ptr<PlayTimePurchaseData> record);
  static std::string DataKey();

  /// Loaded on first use and repaired: nothing is current, empty sessions go, and so does what is older than 31 days.
  /// A missing or unreadable file gives a fresh store of one new record, saved at once; so does a file with a time that
  /// no calendar holds, which is then set aside.
  static OrderedMap<std::string, std::shared_ptr<PlayTimePurchaseData>>& AllData();
  static void SetAllData(OrderedMap<std::string, std::shared_ptr<PlayTimePurchaseData>> records);
  static std::filesystem::path SaveFolder();
  /// The store's file in that folder.
  static constexpr std::string_view kFileName = "PlayTimePurchaseDatas.json";
  static void Save();
  static void Clear();

  /// Extends the current session to `now`, or opens one there.
  static void AddPlayTime(DateTime now = {});
  /// Closes the current session, at the module's clock when `updateTime` is set. Saves even without one.
  static void End(bool updateTime);
  /// Closes it at its last counted moment.
  static void CutOffTime();

  static void AddPay(float amount, DateTime now = {});
  static void AddPayWithExtra(float amount, std::string extraData, DateTime now = {});
  /// Replaces the payments by one on the first of `month` (0 for this one) in the device calendar's year.
  static void SetMonthPay(float pay, std::uint16_t month);
  /// Replaces the sessions by one current session of `playSeconds` that ends at `startDate`.
  static void SetPlayTime(std::int64_t playSeconds, DateTime startDate = {});

  /// What was paid in `month` (0 for this one) of any year.
  static float GetMonthPay(std::uint16_t month = 0);
  /// What was played on the local day of `date`.
  static std::int32_t GetDailyPlayTime(DateTime date = {});
  /// The play of the launch before this one.
  static std::int64_t GetLastGameTime();

  /// Forgets every record whose key is not among `keys`, and saves.
  static void RemoveOldData(const std::vector<std::string>& keys);
  static void FixRemoveOldData(PlayTimePurchaseData& data, DateTime now);
  static void RemoveMaxSaveDayData(PlayTimePurchaseData& data, DateTime now);

  static constexpr auto kFields = std::tuple{json::Field("CurrectPlayTime", &PlayTimePurchaseData::CurrectPlayTime),
                                             json::Field("PlayedTime", &PlayTimePurchaseData::PlayedTime),
                                             json::Field("PurchaseDatas", &PlayTimePurchaseData::PurchaseDatas)};
};

}  // namespace Orvalis::RealName::PlayerData
