// Play figures to and from the server, the refresh of old records, and what the game tells the module.

#include "orvalis/base/text/format.h"
#include "orvalis/common/config/common_wrapper.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/realname/agent/internal/agent_state.h"
#include "orvalis/realname/agent/real_name_ui_util.h"
#include "orvalis/realname/net/real_name_api.h"
#include "orvalis/realname/records/play_time_purchase_data.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "orvalis/realname/records/real_name_wrapper.h"

namespace Orvalis::RealName {
namespace {

using Config::RealNameConfig;
using Net::Err;
using PlayerData::PlayerBirthNameData;
using PlayerData::PlayTimePurchaseData;
using Sundry::AccountFrom;
using Sundry::RealNameSundry;
using Utils::TimeUtil;

/// The refresh's log line: the account, the device key and both records, without name or birth.
void LogRefresh(std::string_view pattern) {
  const auto [from, id] = RealNameSundry::AccountId();
  // The pattern gets four values in this order: account, device key, account record, device
  // record.
  detail::LogInfo(text::Format(pattern, text::Format("({0}, {1})", from, id),
                               PlayerBirthNameData::DeviceRealNameDataKey(), PlayerBirthNameData::Data()->ToLogString(),
                               PlayerBirthNameData::DeviceRealNameData()->ToLogString()));
}

bool IsOwnServer() { return RealNameConfig::Config()->RealNameInfoFrom == Config::RealNameInfoFrom::Orvalis; }

/// Fetches the current record after it was emptied. Unless the server answered for it, the old one comes back.
Task<> Refetch(std::shared_ptr<PlayerBirthNameData> before, std::string key) {
  // The caller has already emptied the record in memory, so each way out must decide what the file
  // and the memory hold. On success Fetch has filled and saved the record, and nothing is left to
  // do.
  const auto [from, id] = RealNameSundry::AccountId();
  const detail::FetchOutcome fetched = co_await detail::Fetch(from, id, PlayerBirthNameData::Data(), {}, false);
  if (fetched.Code == Err::Success) co_return;
  if (fetched.Code == Err::Not_found) {
    // Only now does the emptied record reach the file.
    PlayerBirthNameData::Save();
    co_return;
  }
  // The player may have changed during the wait. The old record must then not be written into the
  // new player's.
  if (PlayerBirthNameData::DataKey() != key) co_return;
  const auto current = PlayerBirthNameData::Data();
  before->CopyTo(*current);
  // The old age comes back as well, so RefreshLocalCache still finds the record past its limit at
  // the next start.
  current->OriginUnix = before->OriginUnix;
  PlayerBirthNameData::Save();
}

}  // namespace

using detail::State;

Task<> EasyRealNameAgent::SetPlayedTime(std::int32_t date, std::int32_t playedTime, float purchaseAmount,
                                        Net::ErrorCallback expCallback) {
  co_await Init();
  co_await RealNameApi::Instance().SetPlayedTime(RealNameSundry::AccountId().Id, date, playedTime, purchaseAmount,
                                                 std::move(expCallback), 2);
  // The event carries the figures that were passed in, not something read from the reply, and goes
  // out once the request is through.
  detail::RaiseLogged("SetPlayTimePurchaseDataEvent Get Err:{0}", State().SetPlayTimePurchaseData,
                      PlayTimeFigures{date, playedTime, purchaseAmount});
}

Task<PlayTimeFigures> EasyRealNameAgent::GetPlayedTime(Net::ErrorCallback expCallback) {
  co_await Init();
  const std::string id = RealNameSundry::AccountId().Id;
  detail::LogInfo("GetPlayedTime accountId:" + id + " " + RealNameApi::GetAccountIdOrDeviceIdHash(id));
  const PlayedTimeResult reply = co_await RealNameApi::Instance().GetPlayedTime(id, std::move(expCallback), 2);
  const PlayTimeFigures figures{reply.DayIndex, reply.PlayedSeconds, reply.Spending};
  // The event comes before the return, so its handlers see the figures before
  // GetHistoryPlayTimePurchaseData merges them into the local ones.
  detail::RaiseLogged("GetPlayTimePurchaseDataEvent Get Err:{0}", State().GetPlayTimePurchaseData, figures);
  co_return figures;
}

// Raises the local figures of a child to what the server knows, for example after play on another
// device. It never lowers them.
Task<> EasyRealNameAgent::GetHistoryPlayTimePurchaseData() {
  const auto isChild = [] { return PlayerBirthNameData::PlayerType() == PlayerData::PlayerType::Children; };
  if (!RealNameConfig::Config()->ChildrenAdditionUploadData.need || !isChild()) co_return;
  const PlayTimeFigures server = co_await GetPlayedTime();
  const DateTime now = RealNameSundry::Now();
  // Asked again because the record can change while the reply is awaited; an adult's figures must
  // not be raised by a child's report.
  if (!isChild()) co_return;
  const DateTime reportDay = TimeUtil::Add2000_01_01Day(server.DayIndex);
  const bool sameDay = reportDay.Date() == now.Date();
  // The year is compared too, or a report from the same month of an earlier year would count as
  // current.
  const bool sameMonth = reportDay.Year() == now.Year() && reportDay.Month() == now.Month();
  const std::int32_t localSeconds = PlayTimePurchaseData::GetDailyPlayTime(now);
  const float localPay = PlayTimePurchaseData::GetMonthPay();
  detail::LogInfo(
      text::Format("未成年曾经上报的实名数据是否是同一天 {0} 本地时长缓存{1}， 是否是同一个月 {2} 本地支付缓存{3}",
                   sameDay, localSeconds, sameMonth, localPay));
  // The larger figure wins. With 1200 seconds here and 1800 on the server the local time becomes
  // 1800; with 2000 here it stays. Yesterday's report is passed over for the time, yet its
  // spending still counts if the month is the same.
  if (sameDay && localSeconds < server.PlayedSeconds) PlayTimePurchaseData::SetPlayTime(server.PlayedSeconds, now);
  if (sameMonth && localPay < server.Spending) PlayTimePurchaseData::SetMonthPay(server.Spending, 0);
}

Task<> EasyRealNameAgent::RefreshLocalCache() {
  const auto config = RealNameConfig::Config();
  const auto record = PlayerBirthNameData::Data();
  // Only an adult's record with a known fetch time can grow too old. Zero means that the time is
  // unknown, and the age could not be worked out.
  if (!IsOwnServer() || !record->GetIsAdult() || record->OriginUnix == 0 || !config->LimitPlayerBirthDataMaxCache.limit)
    co_return;
  const DateTime now = RealNameSundry::Now();
  const double days = (now - TimeUtil::ToDateTime(record->OriginUnix)).TotalDays();
  // With a limit of 30 days, a record of exactly 30 days is kept and one of 30.5 is asked for
  // again. Without a network the method leaves here, before anything has been emptied.
  if (days <= config->LimitPlayerBirthDataMaxCache.maxCacheDays ||
      !Common::CommonWrapper::Wrapper()->IsNetworkReachability()) {
    co_return;
  }
  // Kept aside as it was, so that silence loses nothing and the next start asks again.
  const auto before = record->Clone();
  before->OriginUnix = record->OriginUnix;
  // Only the live record gets the new stamp. The copy keeps the old one for Refetch to put back.
  record->OriginUnix = TimeUtil::Unix(now);
  LogRefresh("RefreshLocalCache before {0} {1} {2} {3}");
  // Emptied first, so that the answer is the server's alone. The file keeps the old record until the server has
  // answered, so that a launch killed meanwhile still knows the player and asks again.
  const std::string key = PlayerBirthNameData::DataKey();
  record->ClearData();
  // The tick must not judge an emptied record: it would treat a known adult as unverified and
  // could refuse play.
  PauseLogic();
  try {
    co_await Refetch(before, key);
  } catch (...) {
    // The error is logged and not passed on, because ResumeLogic below has to run or the tick
    // would stay paused.
    detail::LogError("RefreshLocalCache {0}", std::current_exception());
  }
  ResumeLogic();
  // Under a logged-in account the device has a record of its own, so it is fetched too before
  // SolveCopy compares the pair.
  if (RealNameSundry::AccountId().From == AccountFrom::OrvalisUid) co_await GetDeviceRealNameInfo();
  SolveCopy();
  LogRefresh("RefreshLocalCache after {0} {1} {2} {3}");
}

// Asks whatever the age of the record and whether or not it is an adult's. Unlike
// RefreshLocalCache, it keeps no copy to restore and does not pause the tick.
Task<> EasyRealNameAgent::ForceRefreshLocalCache() {
  if (!IsOwnServer() || !Common::CommonWrapper::Wrapper()->IsNetworkReachability()) co_return;
  PlayerBirthNameData::Data()->OriginUnix = TimeUtil::Unix(RealNameSundry::Now());
  LogRefresh("ForceRefreshLocalCache {0} {1} {2} {3}");
  PlayerBirthNameData::Clear();
  co_await GetRealNameInfo({}, false);
  if (RealNameSundry::AccountId().From == AccountFrom::OrvalisUid) co_await GetDeviceRealNameInfo();
  SolveCopy();
  LogRefresh("ForceRefreshLocalCache after {0} {1} {2} {3}");
}

Task<> EasyRealNameAgent::OnAccountLoginSuccess(std::string uid) {
  // The uid has to be set first, since the sync that follows does nothing unless the wrapper
  // reports a login.
  RealNameWrapper::Wrapper()->SetUid(std::move(uid));
  co_await DealDeviceAndAccountRealName();
}

void EasyRealNameAgent::OnDownloadSuccess() { DealDeviceAndAccountRealName().Forget(); }

void EasyRealNameAgent::OnChannelLogin(std::string channelUid) {
  RealNameWrapper::Wrapper()->SetChannelUid(std::move(channelUid));
}

void EasyRealNameAgent::OnFetchChannelRealNameDataSuccess(bool isVerified, std::string getRealName,
                                                          std::int64_t birthUnix) {
  // Set for an unverified player as well: the flag says that the channel has answered, and
  // WaitsForChannel holds the tick until it has.
  RealNameWrapper::Wrapper()->SetIsHasChannelRealNameData(true);
  if (isVerified) {
    const auto record = PlayerBirthNameData::Data();
    record->Name = std::move(getRealName);
    record->BirthUnix = birthUnix;
    record->DataFrom = PlayerData::DataFrom::Channel;
  } else {
    // The channel's no replaces whatever an earlier session left, so an old verification cannot
    // outlive it.
    PlayerBirthNameData::Clear();
  }
  PlayerBirthNameData::Save();
  const auto config = RealNameConfig::Config();
  if (PlayerBirthNameData::PlayerType() == PlayerData::PlayerType::Children && config->IsOpenRealNameTotalFunction &&
      config->IsOpenPlayTimeAddition && config->ChildrenAdditionUploadData.need) {
    // Checked after the record is stored, because the player's type follows from the new birth
    // date. The caller does not wait for the figures.
    GetHistoryPlayTimePurchaseData().Forget();
  }
}

void EasyRealNameAgent::OnChannelVisitorAddition() {
  // Sets the day's played time and shows the refusal directly, without waiting for the next tick
  // to reach a verdict.
  PlayTimePurchaseData::SetPlayTime(3601, RealNameSundry::Now());
  RealNameUiUtil::ShowPlayAdditionWindow(Term("realname/play_after_verify", "请先实名再进行游戏"));
}

void EasyRealNameAgent::OnChannelPlayedTime(std::int32_t playSeconds) {
  // Replaces the day's figure instead of adding to it, so the channel must pass the total so far.
  // Update leaves its own counting off under UseChannelTime.
  PlayTimePurchaseData::SetPlayTime(playSeconds, RealNameSundry::Now());
}

}  // namespace Orvalis::RealName
