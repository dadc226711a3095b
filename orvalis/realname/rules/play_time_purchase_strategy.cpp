/*
 * Decides whether a player may play now and may pay a given amount, with one strategy each for
 * adults, unverified players and minors. Adults are always allowed, and an unverified player's
 * answer depends at most on one switch. A minor's answer combines the rule record, the player's
 * age and pending state, the module's holidays and the recorded play and spending. The rules are
 * read again on each call, so a changed rule record takes effect at the next question. The only
 * state written here is the time of the last report, kept in the common storage.
 */
#include "orvalis/realname/rules/play_time_purchase_strategy.h"

#include <cmath>

#include "orvalis/base/text/format.h"
#include "orvalis/base/text/number.h"
#include "orvalis/common/storage/data_helper.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/realname/records/play_time_purchase_data.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "orvalis/realname/rules/internal/agent_port.h"
#include "orvalis/realname/texts.h"

namespace Orvalis::RealName::PlayTimePurchaseStrategy {
namespace {

using Config::RealNameConfig;
using PlayerData::PlayerBirthNameData;
using PlayerData::PlayTimePurchaseData;
using Sundry::RealNameSundry;
using Utils::TimeUtil;

// The single-payment and the monthly refusal both fill this text with the same four arguments:
// lower age, upper age, single limit, monthly limit. A translated term has to keep that numbering.
constexpr std::string_view kPurchaseLimitText =
    "根据国家相关规定，{0}周岁以上未满{1}周岁的用户，单次充值金额不得超过{2}元人民币，每月充值金额累计不得超过{3}"
    "元人民币。"
    "请合理安排，适度消费。";

std::string AllowPurchase() { return Term("realname/allow_purchase", "可支付"); }

std::string AgeNotEnough(std::uint16_t toAge) {
  return text::Format(Term("realname/age_not_enough_not_allow_purchase",
                           "根据国家相关规定，未满{0}周岁的用户不能充值。请合理安排，适度消费。"),
                      toAge);
}

std::string BandLimit(std::string_view key, const Config::PurchaseLimit& band) {
  return text::Format(Term(key, kPurchaseLimitText), band.fromAge, band.toAge, band.singleRecharge,
                      band.cumulativeRecharge);
}

// A missing key and a text that is no number both give 0, so callers cannot tell them from a
// stored 0.
std::int64_t StoredUnix(std::string_view key) {
  return text::ParseNumber<std::int64_t>(Data::DataHelper::Instance().GetString(key, "0")).value_or(0);
}

/// 0, as if nothing were stored, for a value that is no time: else the checks that read it would fail from then on.
std::int64_t StoredTime(std::string_view key) {
  const std::int64_t seconds = StoredUnix(key);
  return TimeUtil::TryToDateTime(seconds) ? seconds : 0;
}

void StoreUnix(std::string_view key, std::int64_t seconds) {
  Data::DataHelper::Instance().SetString(key, std::to_string(seconds));
}

DateTime OrNow(DateTime time) { return time == DateTime() ? RealNameSundry::Now() : time; }

/// Reports today's play, without waiting, once the rules' interval has passed since the last report.
void ReportDailyPlay(DateTime now) {
  const auto config = RealNameConfig::Config();
  const std::int32_t played = PlayTimePurchaseData::GetDailyPlayTime(now);
  if (played < 1 || !config->ChildrenAdditionUploadData.need) return;
  // With nothing stored this is the start of 1970, so the first report is not held back by any
  // ordinary interval.
  const DateTime last = TimeUtil::ToDateTime(Children20210901Strategy::ChildrenLastReportPlayTimeUnix());
  if ((now - last).TotalMinutes() < config->ChildrenAdditionUploadData.intervalMinute) return;
  // The time is stored before the report goes out and nothing waits for the result, so a failed
  // report is not repeated until the interval has passed again. With an interval of 5 minutes,
  // calls at 20:00, 20:03 and 20:06 report at 20:00 and 20:06.
  Children20210901Strategy::SetChildrenLastReportPlayTimeUnix(TimeUtil::Unix(now));
  IAgentPort::Current()
      ->SetPlayedTime(TimeUtil::Subtract2000_01_01Day(now), played, PlayTimePurchaseData::GetMonthPay(), {})
      .Forget();
}

}  // namespace

PurchaseVerdict AdultStrategy::CanPurchase(float) { return {true, AllowPurchase(), PurchaseVerdict::kNoLimit}; }

PlayVerdict AdultStrategy::CanPlay(DateTime) {
  return {true, Term("realname/time_not_use_up_adult", "可继续游玩"), PlayVerdict::kNoLimit};
}

PurchaseVerdict VisitorStrategy::CanPurchase(float) {
  return {false, Term("realname/purchase_after_verify", "请先实名再进行充值"), 0};
}

PlayVerdict VisitorStrategy::CanPlay(DateTime) {
  // Only playing depends on this switch; `CanPurchase` refuses an unverified player whatever it
  // says.
  if (RealNameConfig::Config()->IsOpenPlayTimeAddition) {
    return {false, Term("realname/play_after_verify", "请先实名再进行游戏"), 0};
  }
  return {true, Term("realname/time_not_use_up", "可继续游玩"), PlayVerdict::kNoLimit};
}

std::int64_t VisitorStrategy::LastReportPlayTimeUnix() { return StoredUnix("LastReportPlayTimeUnix"); }
void VisitorStrategy::SetLastReportPlayTimeUnix(std::int64_t seconds) { StoreUnix("LastReportPlayTimeUnix", seconds); }

std::int64_t Children20210901Strategy::ChildrenLastReportPlayTimeUnix() {
  return StoredTime("ChildrenLastReportPlayTimeUnix");
}
void Children20210901Strategy::SetChildrenLastReportPlayTimeUnix(std::int64_t seconds) {
  StoreUnix("ChildrenLastReportPlayTimeUnix", seconds);
}

std::pair<bool, std::int64_t> Children20210901Strategy::CanPlayInLimitDayAndHour(DateTime now) {
  const auto config = RealNameConfig::Config();
  // With the limit off, `CanPlay` still goes through its other checks and ends in the in-window
  // answer, with `kNoLimit` as the seconds left.
  if (!config->LimitChildrenPlay) return {true, PlayVerdict::kNoLimit};
  std::pair<bool, std::int64_t> result{false, 0};
  const bool holiday = RealNameSundry::IsVacation();
  const std::int32_t age = PlayerBirthNameData::Age();
  for (const Config::PlayDayLimit& window : config->ChildrenPlayDayLimit) {
    // A switched-off window still applies on holidays.
    const bool day =
        (window.enable && now.Weekday() == window.dayofWeek && !RealNameSundry::IsWorkdaySpecial(now)) || holiday;
    // Lower bounds belong to the window and upper bounds do not: ages 8 to 16 cover 8 through 15,
    // and hours 20 to 21 cover 20:00:00 up to, but not including, 21:00:00.
    if (!day || age < window.fromAge || age >= window.toAge) continue;
    if (now.Hour() < window.fromHour || now.Hour() >= window.toHour) continue;
    // Counting from midnight lets a window end at hour 24, which is the next midnight. At 20:15:30
    // in a window ending at 21 this gives 2670 seconds.
    result = {true, static_cast<std::int64_t>((now.Date().AddHours(window.toHour) - now).TotalSeconds())};
  }
  return result;
}

PlayVerdict Children20210901Strategy::CanPlay(DateTime now) {
  now = OrNow(now);
  // Worked out before the checks below because two of the refusals also carry the time left in the
  // window.
  const auto [inWindow, secondsLeft] = CanPlayInLimitDayAndHour(now);
  const auto config = RealNameConfig::Config();
  // Returns before `ReportDailyPlay`, so no play is reported while the play limits are off. The
  // pending refusal below skips the report in the same way.
  if (!config->IsOpenPlayTimeAddition)
    return {true, Term("realname/time_not_use_up", "可继续游玩"), PlayVerdict::kNoLimit};
  if (PlayerBirthNameData::IsPending() && !config->CanPendingPlay) {
    return {false, Term("realname/pending_cannot_play", "当前实名中，请耐心等待实名结果后再进入游戏。"), secondsLeft};
  }
  // Comes before the strict-mode check, so a missing server time does not hold the report back.
  ReportDailyPlay(now);
  // The cached server time stays at the zero date-time until one arrives, so strict mode refuses
  // until then, even inside a window.
  if (RealNameSundry::UseStricMode() && RealNameSundry::CacheServerTime() == DateTime()) {
    return {false,
            Term("realname/has_not_get_server_time", "获取服务器数据中，请耐心等待。",
                 "Fetching data from the server. Please wait."),
            secondsLeft};
  }
  if (inWindow) {
    return {
        true,
        Term(
            "realname/time_not_use_up_child",
            "由于您为未成年人,您的账号已被纳入防沉迷系\r\n统,您的游戏时间为每周五、周六、周日和法定节\r\n假日每日20点至"
            "21点,剩余时间{0}。且充值\r\n金额将会受到限制,对您造成的不便敬请谅解。"),
        secondsLeft};
  }
  return {
      false,
      Term(
          "realname/new_limit",
          "根据国家新闻出版署《关于进一步严格管理切实防止未成年人沉迷网络游戏的通知》，未成年人只能在周五、周六、周日和"
          "法定节假日的20时至21时进行游戏，其他时间不可进行游戏。"),
      0};
}

PurchaseVerdict Children20210901Strategy::CanPurchase(float purchaseValue) {
  const auto config = RealNameConfig::Config();
  if (!config->CanChildrenPay) {
    return {false, Term("realname/children_cannot_purchase", "未成年人不可进行充值"), PurchaseVerdict::kNoLimit};
  }
  if (PlayerBirthNameData::IsPending() && !config->CanPendingPay) {
    return {false, Term("realname/children_cannot_purchase_of_pending", "当前实名中，请耐心等待实名结果后再进行充值。"),
            PurchaseVerdict::kNoLimit};
  }
  // Starts as a refusal with an empty message and 0 left, which is what an age outside every band
  // gets. The loop does not stop at a match, so where bands overlap the last one decides.
  PurchaseVerdict result;
  const std::int32_t age = PlayerBirthNameData::Age();
  for (const Config::PurchaseLimit& band : config->ChildrenPurchaseLimit) {
    if (age < band.fromAge || age >= band.toAge) continue;
    // A band that is switched off frees its ages from limits; it is not passed over like a band
    // for other ages.
    if (!band.enable) {
      result = {true, AllowPurchase(), PurchaseVerdict::kNoLimit};
    } else if (purchaseValue > band.singleRecharge) {
      // A payment equal to the single limit goes on to the monthly check; only a larger one ends
      // here. A single limit of 0 is worded as an age ban, since a text naming 0 as the limit
      // would say less.
      result = {
          false,
          band.singleRecharge == 0 ? AgeNotEnough(band.toAge) : BandLimit("realname/once_purchase_no_more_than", band),
          0};
    } else {
      // With a monthly limit of 200 and 150 already paid, a payment of 30.5 leaves 19.5 and is
      // allowed, with 19 reported as the rest. A payment of 60 gives -10 and is refused. Spending
      // the limit exactly leaves 0 and is allowed.
      const float remain =
          static_cast<float>(band.cumulativeRecharge) - PlayTimePurchaseData::GetMonthPay() - purchaseValue;
      if (remain >= 0) {
        result = {true, AllowPurchase(), std::trunc(remain)};
      } else if (band.cumulativeRecharge <= 0) {
        result = {false, AgeNotEnough(band.toAge), 0};
      } else {
        result = {false, BandLimit("realname/month_purchase_no_more_than", band), 0};
      }
    }
  }
  return result;
}

}  // namespace Orvalis::RealName::PlayTimePurchaseStrategy
