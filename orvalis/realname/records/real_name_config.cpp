#include "orvalis/realname/records/real_name_config.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/json/error.h"
#include "orvalis/base/text/format.h"
#include "orvalis/common/config/installed_record.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/platform/build_settings.h"

namespace Orvalis::RealName::Config {
namespace {

using Utils::TimeUtil;

struct DefaultConfigEvent {
  Event<void(RealNameConfig&)> Event;
};

const std::vector<PurchaseLimit> kPurchaseBands = {
    {0, 8, 0, 0, true},
    {8, 16, 50, 200, true},
    {16, 18, 100, 400, true},
};

std::vector<VocationDay> Holidays() {
  constexpr struct {
    int Year, Month, Day;
    std::uint16_t Days;
  } kPeriods[] = {{2022, 1, 1, 3},  {2022, 1, 31, 7}, {2022, 4, 3, 3},   {2022, 4, 30, 5}, {2022, 6, 3, 3},
                  {2022, 9, 10, 3}, {2022, 10, 1, 7}, {2022, 12, 31, 3}, {2023, 1, 21, 7}, {2023, 4, 5, 1},
                  {2023, 4, 29, 5}, {2023, 6, 22, 3}, {2023, 9, 29, 8}};
  std::vector<VocationDay> days;
  for (const auto& period : kPeriods) days.push_back({DateTime(period.Year, period.Month, period.Day), period.Days});
  return days;
}

std::vector<DateTime> MakeUpWorkdays() {
  constexpr struct {
    int Year, Month, Day;
  } kDays[] = {{2022, 1, 29}, {2022, 1, 30}, {2022, 4, 2},  {2022, 4, 24}, {2022, 5, 7},  {2022, 10, 8}, {2022, 10, 9},
               {2023, 1, 28}, {2023, 1, 29}, {2023, 4, 23}, {2023, 5, 6},  {2023, 6, 25}, {2023, 10, 7}, {2023, 10, 8}};
  std::vector<DateTime> days;
  for (const auto& day : kDays) days.emplace_back(day.Year, day.Month, day.Day);
  return days;
}

}  // namespace

RealNameConfig::RealNameConfig() {
  if (const BuildSettings* settings = BuildSettings::TryCurrent()) {
    PolicyUrl = settings->RealName.PolicyUrl;
    PolicyUrlExtra = settings->RealName.PolicyUrlExtra;
  }
}

std::shared_ptr<RealNameConfig> RealNameConfig::Config() {
  using Installed = Common::InstalledRecord<RealNameConfig>;
  if (auto config = Installed::Peek()) return config;
  Log::LogHelper::Instance().LogError(
      "访问RealNameConfig的时候没有设置Config，请继承实现RealNameConfig并重载对应元素后设置Config，不然将会使用默认Conf"
      "ig");
  return Installed::SetIfEmpty(GetDefaultConfig());
}

void RealNameConfig::SetConfig(std::shared_ptr<RealNameConfig> config, bool force) {
  Common::InstalledRecord<RealNameConfig>::Set(
      std::move(config), force, "请勿重复设置RealNameConfig，如果需要重置配置，请将force参数改为true强制设置");
}

std::shared_ptr<RealNameConfig> RealNameConfig::GetDefaultConfig() {
  auto config = std::make_shared<RealNameConfig>();
  config->ChildrenPurchaseLimit = kPurchaseBands;
  config->VocationDays = Holidays();
  config->WorkingDays = MakeUpWorkdays();
  config->RemindMinutes = {{5, true}, {10, true}};
  config->IsSavePlayTimePurchaseSingle = true;
  config->SupportIdentifyType = IdentifyType::IdCard;
  config->LocalCheckThreshold = {"LocalCheckThresholdTag", 5};
  config->ServerCheckMaxChangeCount = 1;
  config->IsSolveDeviceWithAccountCopy = true;
  config->NeedRequestRealNameOnInit = true;
  config->UseMaxCacheAge = true;
  config->ChannelChildDefaultAge = 16;
  if (OnGetDefaultConfig().HasHandlers()) OnGetDefaultConfig().Raise(*config);
  return config;
}

Event<void(RealNameConfig&)>& RealNameConfig::OnGetDefaultConfig() {
  return Runtime::Current().Slot<DefaultConfigEvent>().Event;
}

namespace {

// The file is downloaded, so a time that no calendar holds refuses it whole rather than a part of it.
DateTime RequireDate(std::int64_t unixSeconds, const char* list) {
  if (const auto date = TimeUtil::TryToDateTime(unixSeconds)) return *date;
  throw json::ShapeError(text::Format("The holiday file's {0} holds a time that no calendar does.", list));
}

}  // namespace

void VacationAndWorkdayConfig::ApplyTo(RealNameConfig& config) const {
  std::vector<VocationDay> vacations;
  for (const Period& period : VacationDays)
    vacations.push_back({RequireDate(period.dateTime, "VacationDays"), period.days});
  std::vector<DateTime> workdays;
  for (const std::int64_t day : WorkingDays) workdays.push_back(RequireDate(day, "WorkingDays"));
  if (!vacations.empty()) config.VocationDays = std::move(vacations);
  if (!workdays.empty()) config.WorkingDays = std::move(workdays);
}

}  // namespace Orvalis::RealName::Config
