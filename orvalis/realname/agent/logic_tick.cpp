// The tick, its pause, and the server time that strict mode waits for.

#include "orvalis/base/text/format.h"
#include "orvalis/common/storage/data_helper.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/common/ui_hooks/common_ui_util.h"
#include "orvalis/net/base/time_fixer.h"
#include "orvalis/platform/device/device.h"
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
using PlayerData::PlayerBirthNameData;
using PlayerData::PlayTimePurchaseData;
using Sundry::RealNameSundry;
using UI::CommonUiUtil;
using Utils::TimeUtil;

using detail::State;

// The one call name that GetServerTime treats apart. "Internal", which CheckNeedGetServerTime
// passes, counts as an ordinary call and leaves LastAutoRefreshServerTime alone.
constexpr std::string_view kAutoRefresh = "AutoRefresh";

// In channel mode there is no record to judge by until OnFetchChannelRealNameDataSuccess sets the
// flag, so Update and OnApplicationPause hold off while this is true.
bool WaitsForChannel() {
  return RealNameConfig::Config()->RealNameInfoFrom == Config::RealNameInfoFrom::Channel &&
         !RealNameWrapper::Wrapper()->IsHasChannelRealNameData();
}

/// The player as a log line may tell of it: the records without name or birth.
void LogStatus() {
  const auto config = RealNameConfig::Config();
  const auto& state = State();
  const auto [from, id] = RealNameSundry::AccountId();
  const std::string account = text::Format("({0}, {1})", from, id);
  const std::string record = PlayerBirthNameData::Data()->ToLogString();
  const std::string device = PlayerBirthNameData::DeviceRealNameData()->ToLogString();
  if (config->RealNameInfoFrom == Config::RealNameInfoFrom::Channel) {
    detail::LogInfo(
        text::Format("Update 当前账户：{0};当前实名：{1};设备实名：{2}\n "
                     "是否开启流程{3}，是否暂停逻辑{4}，是否请求到渠道实名={5},是否使用渠道计时：{6}",
                     account, record, device, state._startLogic, state._isPauseLogic,
                     RealNameWrapper::Wrapper()->IsHasChannelRealNameData(), config->UseChannelTime));
  } else {
    detail::LogInfo(text::Format(
        "Update 当前账户：{0};当前实名：{1};设备实名：{2}\n 是否开启流程{3}，是否暂停逻辑{4},是否使用渠道计时：{5}",
        account, record, device, state._startLogic, state._isPauseLogic, config->UseChannelTime));
  }
}

/// A time as a player of the device's language reads a date and a clock, to the minute.
std::string AsTheDeviceWrites(DateTime time) {
  // The order of the tests matters: "en-US" also starts with "en", so it has to be matched before
  // the general English form. A time of 14:07 reads 2:07 PM for en-US and 14:07 for en-GB.
  const std::string culture = device::CultureName();
  if (culture.starts_with("zh")) return time.ToString("yyyy年M月d日 HH:mm");
  if (culture == "en-US") return time.ToString("MMM d, yyyy, h:mm tt");
  if (culture.starts_with("en")) return time.ToString("d MMM yyyy, HH:mm");
  if (culture.starts_with("vi")) return time.ToString("HH:mm dd/MM/yyyy");
  return time.ToString("yyyy-MM-dd HH:mm");
}

void WarnOfFakeTime() {
  detail::RaiseLogged("FakeTimeEvent Get Err:{0}", State().FakeTime);
  // The player is to set the clock back to this, so it is written as the device writes dates.
  const std::string last = AsTheDeviceWrites(EasyRealNameAgent::LastLocalTime());
  // A player who may still change the record has a second way out, because IsFakeTime stops
  // comparing clocks once the record is an adult's. The others are told to set the clock back.
  if (PlayerBirthNameData::CanChangeRealName()) {
    detail::ShowMsg(text::Format(
        Term("realname/time_invalid_can_rn", "检测到时间异常，请输入实名信息或者将系统时间恢复到上个记录时间：{0}"),
        last));
    if (RealNameConfig::Config()->RealNameInfoFrom == Config::RealNameInfoFrom::Orvalis) {
      RealNameUiUtil::ShowRealNameWindow("logic");
    }
  } else {
    RealNameUiUtil::ShowPlayAdditionWindow(
        text::Format(Term("realname/time_invalid", "检测到时间异常，请将系统时间恢复到上个记录时间：{0}"), last));
  }
}

void Remind(std::int64_t remain) {
  auto& state = State();
  for (const auto& [minute, enabled] : RealNameConfig::Config()->RemindMinutes) {
    // A reminder fires on the tick that crosses its threshold. For minute 5 the threshold is 330
    // seconds: going from 340 to 325 fires, and 325 / 60 shows 5. On the next tick 330 is above
    // the stored 325, so it stays quiet. The extra 30 seconds let a late tick still show the right
    // minute, as anything from 300 to 330 divides to 5.
    const std::int64_t threshold = std::int64_t{minute} * 60 + 30;
    if (!enabled || remain > threshold || threshold > state.lastRemainSecond) continue;
    detail::ShowMsg(
        text::Format(Term("realname/remain_time_warn", "还剩余{0}分钟游戏时间，请合理安排游戏时间。"), remain / 60), 6);
    detail::RaiseLogged("RemindMinuteEvent Get Err:{0}", state.RemindMinute, minute);
  }
  // Stored even when nothing was shown, since the next tick compares against it. If the remaining
  // time grows again, the thresholds below the new value can fire once more.
  state.lastRemainSecond = remain;
}

}  // namespace

// One tick. The heartbeat, the clock check, the pending request and the change count run even
// while the logic is paused; the verdict on playing comes after the pause check.
void EasyRealNameAgent::Update(std::int32_t) {
  CheckHeartBeat();
  const auto config = RealNameConfig::Config();
  // IsFakeTime stands first in the condition because it also moves LastLocalTime forward. Placed
  // behind NeedCheckFakeTime, it would leave that time standing whenever the check is switched
  // off.
  if (IsFakeTime() && State().NeedCheckFakeTime && !RealNameSundry::UseStricMode()) return WarnOfFakeTime();
  if (State().NeedUpdateLog) LogStatus();
  // Started before the pause check, because an answer to a pending verification can itself call
  // ResumeLogic. The tick does not wait for the answer.
  SolvePending().Forget();
  RefreshChangeCount();
  const auto& state = State();
  if (state._isPauseLogic || !state._startLogic || WaitsForChannel() || !CheckStrictMode()) return;

  const auto verdict = CanPlay(RealNameSundry::Now());
  if (state.NeedUpdateLog) {
    detail::LogInfo(text::Format("CanPlay {0} Result {1}", PlayTimePurchaseStrategy()->PlayerType(),
                                 std::tuple(verdict.Allowed, verdict.Message, verdict.RemainSeconds)));
  }
  if (verdict.Allowed) {
    Remind(verdict.RemainSeconds);
    // With UseChannelTime the played time comes in through OnChannelPlayedTime, so the tick must
    // not add its own seconds to it.
    if (detail::CountsPlayTime() && !config->UseChannelTime) PlayTimePurchaseData::AddPlayTime(RealNameSundry::Now());
    return;
  }
  detail::LogInfo(text::Format("Check {0} PlayTimeAdditon {1}", PlayerBirthNameData::PlayerType(), verdict.Message));
  // A refused session ends here, so that the next window does not stretch it over the gap.
  if (PlayTimePurchaseData::Data()->CurrentIndex) PlayTimePurchaseData::CutOffTime();
  detail::RaiseLogged("AdditionEvent Get Err:{0}", State().Addition);
  if (config->IsOpenRealNameTotalFunction && !PlayerBirthNameData::IsVerified()) {
    RealNameUiUtil::ShowRealNameWindow("logic");
  }
  RealNameUiUtil::ShowPlayAdditionWindow(verdict.Message);
}

void EasyRealNameAgent::CheckHeartBeat() {
  const auto config = RealNameConfig::Config();
  if (!config->HeartBeatData.need) return;
  const DateTime now = RealNameSundry::Now();
  const double minutes = (now - LastHeartTime()).TotalMinutes();
  // With an interval of 5 minutes, 4.9 waits and 5 sends. A negative span means the clock went
  // back behind the last heartbeat; it sends at once, and the new stamp ends the mismatch.
  if (minutes >= 0 && minutes < config->HeartBeatData.intervalMinute) return;
  detail::LogInfo("执行心跳，上次心跳" + LastHeartTime().ToString());
  RealNameApi::Instance().HeartBeat(RealNameSundry::AccountId().Id, {}, 2).Forget();
  // Stamped without waiting for the reply, so that the following ticks do not send the same
  // heartbeat again.
  SetLastHeartTime(now);
  Data::DataHelper::Instance().Save();
}

bool EasyRealNameAgent::IsFakeTime() {
  const auto config = RealNameConfig::Config();
  if (!config->IsOpenRealNameTotalFunction || detail::IsAdult() ||
      config->RealNameInfoFrom != Config::RealNameInfoFrom::Orvalis || RealNameSundry::UseStricMode()) {
    return false;
  }
  const DateTime now = RealNameSundry::Now();
  // LastLocalTime stays untouched when the clock is behind it. If it was 12:00 and the clock says
  // 11:50, every call reports a fake time until the clock reaches 12:00 again.
  if ((now - LastLocalTime()).TotalSeconds() < 0) return true;
  SetLastLocalTime(now);
  return false;
}

Task<> EasyRealNameAgent::SolvePending() {
  if (!PlayerBirthNameData::IsPending()) co_return;
  const auto record = PlayerBirthNameData::Data();
  const std::int64_t now = TimeUtil::Unix(RealNameSundry::Now());
  const std::int64_t between = now - record->PendingData.lastRequestUnix;
  // With an interval of 5, a gap of 300 seconds still waits and 301 asks. A negative gap, after
  // the clock went back, asks at once instead of waiting for the clock to catch up.
  if (between >= 0 && between <= std::int64_t{RealNameConfig::Config()->PendingRequestInterval} * 60) co_return;
  // Stamped and saved before the request goes out, because later ticks come through here while the
  // answer is still on its way and would otherwise ask again.
  record->PendingData.lastRequestUnix = now;
  PlayerBirthNameData::Save();
  co_await GetRealNameInfo({}, false);
}

void EasyRealNameAgent::RefreshChangeCount() {
  const auto config = RealNameConfig::Config();
  if (config->RealNameInfoFrom != Config::RealNameInfoFrom::Orvalis || PlayerBirthNameData::CanChangeRealName() ||
      detail::IsAdult()) {
    return;
  }
  const auto record = PlayerBirthNameData::Data();
  // Concerns only a local record that has used up its changes. A record from the server carries
  // the server's own number, which must not be overwritten here.
  if (record->RemainModifyTimes != 0 || record->DataFrom != PlayerData::DataFrom::Local) return;
  const std::int32_t count = RealNameSundry::LocalCheckChangedCount();
  if (count >= config->LocalCheckThreshold.maxCount) return;
  // With a maximum of 3 and 1 change counted, 2 changes are given back.
  record->RemainModifyTimes = static_cast<std::uint32_t>(std::max(0, config->LocalCheckThreshold.maxCount - count));
  PlayerBirthNameData::Save();
}

bool EasyRealNameAgent::CheckStrictMode() {
  if (!RealNameSundry::UseStricMode()) return true;
  const auto& state = State();
  // A default DateTime means that no server time has been stored yet. While a request runs the
  // answer is also no, so Update gives no verdict on a time about to be replaced.
  if (RealNameSundry::CacheServerTime() == DateTime() || state.isGettingServerTime) return false;
  // Where every refresh is required, one failed automatic refresh holds the tick until a later one
  // succeeds, even though an older server time is still stored.
  return state.LastAutoRefreshServerTime || !state.IsRequireEveryRefreshServerTime;
}

void EasyRealNameAgent::PauseLogic() {
  if (State().NeedUpdateLog) detail::LogInfo("实名制暂停逻辑");
  PlayTimePurchaseData::CutOffTime();
  State()._isPauseLogic = true;
}

void EasyRealNameAgent::ResumeLogic() {
  auto& state = State();
  if (state.NeedUpdateLog) detail::LogInfo("实名制继续逻辑");
  // The logic stays paused while a delayed resume is wanted, so a caller cannot take it for
  // granted that the tick runs again after this method.
  if (state.isNeedDelayResume) return;
  state._isPauseLogic = false;
  // Counting starts again at this moment rather than at the next tick. PauseLogic cut the earlier
  // stretch off, so the pause itself is not counted.
  if (detail::CountsPlayTime()) PlayTimePurchaseData::AddPlayTime(RealNameSundry::Now());
}

void EasyRealNameAgent::OnApplicationPause(bool pauseStatus) {
  const auto& state = State();
  // When the logic is already paused, PauseLogic has cut the time off, and coming back to the
  // foreground must not start the count behind its back.
  if (state._isPauseLogic || !state._startLogic || WaitsForChannel() || !detail::CountsPlayTime()) return;
  if (pauseStatus) {
    PlayTimePurchaseData::CutOffTime();
  } else {
    PlayTimePurchaseData::AddPlayTime(RealNameSundry::Now());
  }
}

void EasyRealNameAgent::Destroy() {
  if (detail::CountsPlayTime()) PlayTimePurchaseData::End(CanPlay(RealNameSundry::Now()).Allowed);
}

// Callers that arrive during a request share it, and all of them get its result or its exception.
Task<ServerTime> EasyRealNameAgent::GetServerTime(std::string callForm) {
  const bool autoRefresh = callForm == kAutoRefresh;
  // Cleared before anything can fail, so the flag is true only after an automatic refresh that
  // brought a time.
  if (autoRefresh) State().LastAutoRefreshServerTime = false;
  // Without a source the caller gets the local TimeFixer time with the NotImplement code. Nothing
  // is stored and no event is raised on this path.
  if (!State().GetServerTimeFix.HasHandlers()) {
    detail::LogInfo("GetServerTime Fial,Please implement GetServerTimeFix");
    co_return ServerTime{Utils::TimeFixer::Time(), static_cast<std::int32_t>(RealNameStatusCode::NotImplement)};
  }
  if (State().isGettingServerTime && State().GettingServerTimeTask) {
    co_return co_await State().GettingServerTimeTask->GetTask();
  }
  State().isGettingServerTime = true;
  const CompletionSource<ServerTime> request;
  State().GettingServerTimeTask = request;
  ServerTime ret{DateTime(), static_cast<std::int32_t>(RealNameStatusCode::UnKnownError)};
  // Held back rather than rethrown at once, so that the waiting callers receive it and the request
  // flag is reset before it leaves this method.
  std::exception_ptr failure;
  try {
    // The source can be gone although HasHandlers was true above; an empty answer then becomes an
    // ordinary failure of the request.
    std::optional<Task<ServerTime>> fix = State().GetServerTimeFix.Raise();
    if (!fix) throw InvalidOperationError("The server's time has no source any more.");
    ret = co_await std::move(*fix);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    request.SetError(failure);
  } else {
    request.SetResult(ret);
  }
  if (ret.Code == 0) {
    RealNameSundry::SetNow(ret.Time);
    RealNameSundry::SetCacheServerTime(ret.Time);
    detail::RemoveDaysPastTheWindow(ret.Time);
    if (autoRefresh) State().LastAutoRefreshServerTime = true;
  }
  // Reset before the event below, so that a handler which asks for the time starts a new request
  // instead of joining this finished one.
  State().isGettingServerTime = false;
  const std::string msg = text::Format(Term("realname/has_not_get_server_time", "获取服务器数据失败。错误码：{0}",
                                            "Could not fetch data from the server. Error code: {0}"),
                                       ret.Code);
  // An automatic refresh stays silent unless every refresh is required. The message is built for
  // every outcome, so handlers have to go by the code.
  if (!autoRefresh || State().IsRequireEveryRefreshServerTime) State().GetServerTime.Raise(ret.Code, ret.Time, msg);
  // After a failure this throws the kept exception to the first caller too, once the event has
  // gone out.
  co_return co_await request.GetTask();
}

void EasyRealNameAgent::CheckNeedGetServerTime(RealNameResult) {
  if (!PlayerBirthNameData::IsVerified() || detail::IsAdult() || !RealNameSundry::UseStricMode()) return;
  // The owner is a parameter, not a capture: a coroutine keeps its parameters, while captures
  // would die with the temporary lambda at the first wait. It also makes sure that the window is
  // hidden on the same owner it was shown on.
  [](Owner owner) -> Task<> {
    CommonUiUtil::ShowLoadingWindow(owner, 3, {});
    co_await GetServerTime("Internal");
    CommonUiUtil::HideLoadingWindow(owner);
  }(State().ShowLoadingTransformParent)
                         .Forget();
}

void EasyRealNameAgent::SolveMaxPendingEvent() {
  const bool mayChange = PlayerBirthNameData::CanChangeRealName();
  detail::LogInfo(text::Format("SolveMaxPendingEvent {0}", mayChange));
  if (!mayChange) return;
  const auto verdict = CanPlay(RealNameSundry::Now());
  if (verdict.Allowed) return;
  auto& state = State();
  // Refused calls are counted up to the limit. If MaxPendingCount were 3, two would pass quietly
  // and the third would open the dialog.
  if (++state.currectPendingCount < MaxPendingCount) return;
  // Update checks the clock before it looks at the pause, so pausing alone would still let clock
  // warnings appear over this dialog.
  state.NeedCheckFakeTime = false;
  PauseLogic();
  CommonUiUtil::ShowNewDialogWindow(
      state.ShowLoadingTransformParent, Term("realname/tips", "提示"),
      Term("realname/wait_pending_play", "请等待到实名结果后再进入游戏") + "，" + verdict.Message,
      {Term("realname/exit_game", "退出游戏"),
       [] {
         // The two steps after the quit matter when the process outlives the call: they undo the
         // pause and the switched-off clock check.
         CommonUiUtil::OnApplicationQuit();
         ResumeLogic();
         State().NeedCheckFakeTime = true;
       }},
      {}, Common::DialogOption::OnlyAgreeBtn);
}

}  // namespace Orvalis::RealName
