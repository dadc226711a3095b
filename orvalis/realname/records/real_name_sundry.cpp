#include "orvalis/realname/records/real_name_sundry.h"

#include <optional>

#include "orvalis/base/async/runtime.h"
#include "orvalis/common/config/common_wrapper.h"
#include "orvalis/common/storage/data_helper.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/common/ui_hooks/hook.h"
#include "orvalis/net/base/time_fixer.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/realname/records/real_name_wrapper.h"

namespace Orvalis::RealName::Sundry {
namespace {

using Config::RealNameConfig;
using PlayerData::PlayerBirthNameData;

struct State {
  DateTime Now = DateTime::Max();
  DateTime CacheServerTime;
  std::optional<bool> StrictByCode;
  std::optional<AccountIdentity> LastAccountId;
  bool NeedConfirmIdCardLocal = false;
};

State& Held() { return Runtime::Current().Slot<State>(); }

double DaysBetween(DateTime later, DateTime earlier) { return (later - earlier).TotalDays(); }

}  // namespace

DateTime RealNameSundry::Now() {
  const DateTime pinned = Held().Now;
  return pinned == DateTime::Max() ? Utils::TimeFixer::Time() : pinned;
}

void RealNameSundry::SetNow(DateTime now) { Held().Now = now; }

DateTime RealNameSundry::CacheServerTime() { return Held().CacheServerTime; }
void RealNameSundry::SetCacheServerTime(DateTime time) { Held().CacheServerTime = time; }

bool RealNameSundry::UseStricMode() {
  const auto byCode = Held().StrictByCode;
  return byCode ? *byCode : RealNameConfig::Config()->UseStrictMode;
}

void RealNameSundry::SetUseStricMode(bool use) { Held().StrictByCode = use; }

bool RealNameSundry::NeedConfirmIdCardLocal() { return Held().NeedConfirmIdCardLocal; }
void RealNameSundry::SetNeedConfirmIdCardLocal(bool need) { Held().NeedConfirmIdCardLocal = need; }

std::int32_t RealNameSundry::LocalCheckChangedCount() {
  return Data::DataHelper::Instance().GetInt(RealNameConfig::Config()->LocalCheckThreshold.tag, 0);
}

void RealNameSundry::SetLocalCheckChangedCount(std::int32_t count) {
  Data::DataHelper::Instance().SetInt(RealNameConfig::Config()->LocalCheckThreshold.tag, count);
}

void RealNameSundry::AddLocalChangeCount() {
  const std::int32_t count = LocalCheckChangedCount() + 1;
  SetLocalCheckChangedCount(count);
  const auto record = PlayerBirthNameData::Data();
  record->RemainModifyTimes =
      static_cast<std::uint32_t>(std::max(0, RealNameConfig::Config()->LocalCheckThreshold.maxCount - count));
  record->DataFrom = PlayerData::DataFrom::Local;
}

AccountIdentity RealNameSundry::AccountId() {
  AccountIdentity current;
  const auto wrapper = RealNameWrapper::Wrapper();
  if (RealNameConfig::Config()->RealNameInfoFrom == Config::RealNameInfoFrom::Channel) {
    current = {AccountFrom::ChannelUid, wrapper->ChannelName_ChannelUid()};
  } else if (wrapper->OrvalisAccountHasLogin()) {
    current = {AccountFrom::OrvalisUid, wrapper->Uid()};
  } else {
    current = {AccountFrom::DeviceId, Common::CommonWrapper::Wrapper()->ChannelName_DeviceId()};
  }
  // Remembered before the handlers run, which may read the identity again.
  const std::optional<AccountIdentity> previous = std::exchange(Held().LastAccountId, current);
  if (previous && *previous != current) {
    Common::RaiseGuarded<Common::CommonFamily>("OnSwitchAccount",
                                               [&] { RealNameWrapper::OnSwitchAccount().Raise(*previous, current); });
  }
  return current;
}

std::int32_t RealNameSundry::GetAge(DateTime birth) {
  const DateTime now = Now();
  int age = now.Year() - birth.Year();
  if (now.Month() < birth.Month() || (now.Month() == birth.Month() && now.Day() < birth.Day())) --age;
  return std::max(age, 0);
}

bool RealNameSundry::IsVacation() {
  const DateTime now = Now();
  if (IsVacationSpecial(now)) return true;
  if (IsWorkdaySpecial(now) || !RealNameConfig::Config()->IsWeekendDayAsVocation) return false;
  return now.Weekday() == DayOfWeek::Saturday || now.Weekday() == DayOfWeek::Sunday;
}

bool RealNameSundry::IsVacationSpecial(DateTime time) {
  for (const auto& period : RealNameConfig::Config()->VocationDays) {
    const double days = DaysBetween(time, period.dateTime);
    if (days >= 0 && days <= period.days) return true;
  }
  return false;
}

bool RealNameSundry::IsWorkdaySpecial(DateTime time) {
  for (const DateTime day : RealNameConfig::Config()->WorkingDays) {
    const double days = DaysBetween(time, day);
    if (days >= 0 && days <= 1) return true;
  }
  return false;
}

}  // namespace Orvalis::RealName::Sundry
