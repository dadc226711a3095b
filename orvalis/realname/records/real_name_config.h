#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/base/time/date_time.h"

namespace Orvalis::RealName::Config {

/// Where a player's real-name data comes from.
ORVALIS_ENUM(RealNameInfoFrom, std::int32_t, Orvalis = 0, Channel = 1);

/// How a submitted identity is checked.
ORVALIS_ENUM(RealNameVerifyType, std::int32_t, NotCheck = 0, ClientCheck = 1, ServerCheck = 2);

/// The kinds of identity document, as flags.
ORVALIS_ENUM(IdentifyType, std::int32_t, None = 0, IdCard = 1, Passport = 2, EEP_HongKong_Macao = 4, BirthDay = 8,
             Outseas = 16);

constexpr IdentifyType operator|(IdentifyType a, IdentifyType b) {
  return static_cast<IdentifyType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(IdentifyType set, IdentifyType flag) {
  return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) == static_cast<std::int32_t>(flag);
}

// The rule file keeps these pairs and rows as tuples, whose members are "Item1", "Item2" and so on.

/// When minors of an age may play on a weekday: from `fromHour` up to `toHour`.
struct ORVALIS_API PlayDayLimit {
  std::uint16_t fromAge = 0;
  std::uint16_t toAge = 0;
  DayOfWeek dayofWeek = DayOfWeek::Sunday;
  std::uint16_t fromHour = 0;
  std::uint16_t toHour = 0;
  bool enable = false;

  static constexpr auto kFields =
      std::tuple{json::Field("Item1", &PlayDayLimit::fromAge),   json::Field("Item2", &PlayDayLimit::toAge),
                 json::Field("Item3", &PlayDayLimit::dayofWeek), json::Field("Item4", &PlayDayLimit::fromHour),
                 json::Field("Item5", &PlayDayLimit::toHour),    json::Field("Item6", &PlayDayLimit::enable)};
};

/// What minors from `fromAge` up to, not including, `toAge` may spend: per payment and per month, in yuan.
struct ORVALIS_API PurchaseLimit {
  std::uint16_t fromAge = 0;
  std::uint16_t toAge = 0;
  std::uint16_t singleRecharge = 0;
  std::int32_t cumulativeRecharge = 0;
  bool enable = false;

  static constexpr auto kFields = std::tuple{
      json::Field("Item1", &PurchaseLimit::fromAge), json::Field("Item2", &PurchaseLimit::toAge),
      json::Field("Item3", &PurchaseLimit::singleRecharge), json::Field("Item4", &PurchaseLimit::cumulativeRecharge),
      json::Field("Item5", &PurchaseLimit::enable)};
};

/// Whether and how often a switch acts, in minutes.
struct ORVALIS_API IntervalSwitch {
  bool need = false;
  std::int32_t intervalMinute = 0;

  static constexpr auto kFields =
      std::tuple{json::Field("Item1", &IntervalSwitch::need), json::Field("Item2", &IntervalSwitch::intervalMinute)};
};

/// A holiday period: its first day at midnight, and its length in days.
struct ORVALIS_API VocationDay {
  DateTime dateTime;
  std::uint16_t days = 0;

  static constexpr auto kFields =
      std::tuple{json::Field("Item1", &VocationDay::dateTime), json::Field("Item2", &VocationDay::days)};
};

struct ORVALIS_API RemindMinute {
  std::int32_t remindMinutes = 0;
  bool enable = false;

  static constexpr auto kFields =
      std::tuple{json::Field("Item1", &RemindMinute::remindMinutes), json::Field("Item2", &RemindMinute::enable)};
};

/// The preference key of the local change counter, and how many local changes are allowed.
struct ORVALIS_API LocalThreshold {
  std::string tag;
  std::int32_t maxCount = 0;

  static constexpr auto kFields =
      std::tuple{json::Field("Item1", &LocalThreshold::tag), json::Field("Item2", &LocalThreshold::maxCount)};
};

struct ORVALIS_API CacheLimit {
  bool limit = false;
  std::int32_t maxCacheDays = 0;

  static constexpr auto kFields =
      std::tuple{json::Field("Item1", &CacheLimit::limit), json::Field("Item2", &CacheLimit::maxCacheDays)};
};

/// The anti-addiction rules that the whole real-name module reads. Main thread only.
///
/// A new record has every switch at its plain value; `GetDefaultConfig` gives the built-in rules. A member that a rule
/// file leaves out keeps its new value.
class ORVALIS_API RealNameConfig {
 public:
  RealNameConfig();

  /// The installed record, never null. When there is none it logs an error and installs `GetDefaultConfig()`.
  static std::shared_ptr<RealNameConfig> Config();

  /// A second record is refused, with an error in the log, unless it is forced.
  static void SetConfig(std::shared_ptr<RealNameConfig> config, bool force = false);

  /// A new record with the built-in spending bands, holidays, reminders and record switches, after the handlers of
  /// `OnGetDefaultConfig` have changed it. What a handler throws reaches the caller. Installs nothing.
  static std::shared_ptr<RealNameConfig> GetDefaultConfig();

  /// Lets the game change the default record before anyone uses it.
  static Event<void(RealNameConfig&)>& OnGetDefaultConfig();

  std::uint16_t AgeOfAdult = 18;
  std::uint16_t AgeOfCADPA = 8;
  Config::RealNameInfoFrom RealNameInfoFrom = Config::RealNameInfoFrom::Orvalis;
  bool IsOpenRealNameTotalFunction = false;
  bool IsOpenCADPALimit = false;
  bool IsOpenPlayTimeAddition = false;
  Config::RealNameVerifyType RealNameVerifyType = Config::RealNameVerifyType::NotCheck;
  bool IsAdditionForceQuit = false;
  bool CanChildrenPay = true;
  bool LimitChildrenPlay = true;
  std::vector<PlayDayLimit> ChildrenPlayDayLimit;
  std::vector<PurchaseLimit> ChildrenPurchaseLimit;
  IntervalSwitch ChildrenAdditionUploadData{false, 5};
  bool IsNeedFetchServerChildrenAdditionData = false;
  bool IsWeekendDayAsVocation = false;
  std::vector<VocationDay> VocationDays;
  std::vector<DateTime> WorkingDays;
  /// Null differs from empty: null opens no scene.
  std::optional<std::string> AdditionGotoSceneName;
  std::optional<std::string> DefaultRealNameSvr;
  std::vector<RemindMinute> RemindMinutes;
  std::string PolicyUrl;
  std::string PolicyUrlExtra;
  bool OpenDebugWindow = false;
  bool IsShowCountDown = false;
  bool CanChannelPullRealNameWindow = false;
  bool CanChannelChangeRealName = false;
  bool IsSavePlayerBirthSingle = false;
  bool IsSavePlayTimePurchaseSingle = false;
  Config::IdentifyType SupportIdentifyType = Config::IdentifyType::None;
  LocalThreshold LocalCheckThreshold;
  std::int32_t ServerCheckMaxChangeCount = 0;
  bool NeedRequestRealNameOnInit = false;
  bool UseMaxCacheAge = false;
  bool IsSolveDeviceWithAccountCopy = false;
  std::int32_t ChannelChildDefaultAge = 16;
  IntervalSwitch HeartBeatData{true, 5};
  std::int32_t PendingRequestInterval = 5;
  bool CanPendingPay = false;
  bool CanPendingPlay = true;
  bool UseChannelTime = false;
  bool LimitRealNameDataCopy = true;
  CacheLimit LimitPlayerBirthDataMaxCache;
  bool CanPendingChangeRealName = true;
  bool CanAdultChangeRealName = false;
  bool CanChangeRealName = false;
  bool UseStrictMode = false;
  bool CanRefreshRealNameByInfoView = false;
  bool CanClearCacheByInfoView = false;

  static constexpr auto kFields = std::tuple{
      json::Field("AgeOfAdult", &RealNameConfig::AgeOfAdult),
      json::Field("AgeOfCADPA", &RealNameConfig::AgeOfCADPA),
      json::Field("RealNameInfoFrom", &RealNameConfig::RealNameInfoFrom),
      json::Field("IsOpenRealNameTotalFunction", &RealNameConfig::IsOpenRealNameTotalFunction),
      json::Field("IsOpenCADPALimit", &RealNameConfig::IsOpenCADPALimit),
      json::Field("IsOpenPlayTimeAddition", &RealNameConfig::IsOpenPlayTimeAddition),
      json::Field("RealNameVerifyType", &RealNameConfig::RealNameVerifyType),
      json::Field("IsAdditionForceQuit", &RealNameConfig::IsAdditionForceQuit),
      json::Field("CanChildrenPay", &RealNameConfig::CanChildrenPay),
      json::Field("LimitChildrenPlay", &RealNameConfig::LimitChildrenPlay),
      json::Field("ChildrenPlayDayLimit", &RealNameConfig::ChildrenPlayDayLimit),
      json::Field("ChildrenPurchaseLimit", &RealNameConfig::ChildrenPurchaseLimit),
      json::Field("ChildrenAdditionUploadData", &RealNameConfig::ChildrenAdditionUploadData),
      json::Field("IsNeedFetchServerChildrenAdditionData", &RealNameConfig::IsNeedFetchServerChildrenAdditionData),
      json::Field("IsWeekendDayAsVocation", &RealNameConfig::IsWeekendDayAsVocation),
      json::Field("VocationDays", &RealNameConfig::VocationDays),
      json::Field("WorkingDays", &RealNameConfig::WorkingDays),
      json::Field("AdditionGotoSceneName", &RealNameConfig::AdditionGotoSceneName),
      json::Field("DefaultRealNameSvr", &RealNameConfig::DefaultRealNameSvr),
      json::Field("RemindMinutes", &RealNameConfig::RemindMinutes),
      json::Field("PolicyUrl", &RealNameConfig::PolicyUrl),
      json::Field("PolicyUrlExtra", &RealNameConfig::PolicyUrlExtra),
      json::Field("OpenDebugWindow", &RealNameConfig::OpenDebugWindow),
      json::Field("IsShowCountDown", &RealNameConfig::IsShowCountDown),
      json::Field("CanChannelPullRealNameWindow", &RealNameConfig::CanChannelPullRealNameWindow),
      json::Field("CanChannelChangeRealName", &RealNameConfig::CanChannelChangeRealName),
      json::Field("IsSavePlayerBirthSingle", &RealNameConfig::IsSavePlayerBirthSingle),
      json::Field("IsSavePlayTimePurchaseSingle", &RealNameConfig::IsSavePlayTimePurchaseSingle),
      json::Field("SupportIdentifyType", &RealNameConfig::SupportIdentifyType),
      json::Field("LocalCheckThreshold", &RealNameConfig::LocalCheckThreshold),
      json::Field("ServerCheckMaxChangeCount", &RealNameConfig::ServerCheckMaxChangeCount),
      json::Field("NeedRequestRealNameOnInit", &RealNameConfig::NeedRequestRealNameOnInit),
      json::Field("UseMaxCacheAge", &RealNameConfig::UseMaxCacheAge),
      json::Field("IsSolveDeviceWithAccountCopy", &RealNameConfig::IsSolveDeviceWithAccountCopy),
      json::Field("ChannelChildDefaultAge", &RealNameConfig::ChannelChildDefaultAge),
      json::Field("HeartBeatData", &RealNameConfig::HeartBeatData),
      json::Field("PendingRequestInterval", &RealNameConfig::PendingRequestInterval),
      json::Field("CanPendingPay", &RealNameConfig::CanPendingPay),
      json::Field("CanPendingPlay", &RealNameConfig::CanPendingPlay),
      json::Field("UseChannelTime", &RealNameConfig::UseChannelTime),
      json::Field("LimitRealNameDataCopy", &RealNameConfig::LimitRealNameDataCopy),
      json::Field("LimitPlayerBirthDataMaxCache", &RealNameConfig::LimitPlayerBirthDataMaxCache),
      json::Field("CanPendingChangeRealName", &RealNameConfig::CanPendingChangeRealName),
      json::Field("CanAdultChangeRealName", &RealNameConfig::CanAdultChangeRealName),
      json::Field("CanChangeRealName", &RealNameConfig::CanChangeRealName),
      json::Field("UseStrictMode", &RealNameConfig::UseStrictMode),
      json::Field("CanRefreshRealNameByInfoView", &RealNameConfig::CanRefreshRealNameByInfoView),
      json::Field("CanClearCacheByInfoView", &RealNameConfig::CanClearCacheByInfoView)};
};

/// The holiday file, "VacationAndWorkdayConfig.data": first days and make-up workdays as Unix seconds.
struct ORVALIS_API VacationAndWorkdayConfig {
  struct Period {
    std::int64_t dateTime = 0;
    std::uint16_t days = 0;

    static constexpr auto kFields =
        std::tuple{json::Field("Item1", &Period::dateTime), json::Field("Item2", &Period::days)};
  };

  std::vector<Period> VacationDays;
  std::vector<std::int64_t> WorkingDays;

  /// Replaces each list of `config` for which this record has entries, converting with the local zone of 1970. Throws
  /// `json::ShapeError`, and changes nothing, if a time lies outside the calendar.
  void ApplyTo(RealNameConfig& config) const;

  static constexpr auto kFields = std::tuple{json::Field("VacationDays", &VacationAndWorkdayConfig::VacationDays),
                                             json::Field("WorkingDays", &VacationAndWorkdayConfig::WorkingDays)};
};

}  // namespace Orvalis::RealName::Config
