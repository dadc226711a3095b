#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>

#include "orvalis/base/async/event.h"
#include "orvalis/base/async/task.h"
#include "orvalis/common/localization/err.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"

// What the agent's files share: its state, which belongs to the runtime, and the small steps that they all take.
namespace Orvalis::RealName::detail {

struct AgentState {
  AgentState();

  Event<void()> Addition;
  Event<void()> FakeTime;
  Event<void()> Cadpa;
  Event<void(VerifyResult)> VerifyRealNameResult;
  Event<void(std::int32_t)> RemindMinute;
  Event<void()> InitResult;
  Event<void(GetRealNameOutcome)> GetRealName;
  Event<void(PlayTimeFigures)> SetPlayTimePurchaseData;
  Event<void(PlayTimeFigures)> GetPlayTimePurchaseData;
  Event<void()> EnterPending;
  Event<void(std::int32_t, std::int32_t)> ChangeRealName;
  Event<Task<ServerTime>()> GetServerTimeFix;
  Event<void(std::int32_t, DateTime, std::string)> GetServerTime;

  bool IsRequireEveryRefreshServerTime = true;
  std::any ShowLoadingTransformParent;
  std::any ShowLoadingRealNameParent;
  bool NeedUpdateLog = false;
  bool NeedCheckFakeTime = true;
  std::int64_t lastRemainSecond = 0;
  bool NeedWarChild = true;
  bool NeedWarCADPA = true;
  bool isGettingServerTime = false;
  std::optional<CompletionSource<ServerTime>> GettingServerTimeTask;
  bool LastAutoRefreshServerTime = true;
  bool _hasInitSvr = false;
  bool _isFirstInit = true;
  bool _startLogic = false;
  bool _isPauseLogic = false;
  bool subscribed = false;
  /// The server settling under way, which overlapping starts share.
  std::optional<Task<>> settling;
  std::shared_ptr<PlayTimePurchaseStrategy::IPlayTimePurchaseStrategy> _playTimePurchaseStrategy;
  std::shared_ptr<RealNameVerifyStrategy::IRealNameVerifyStrategy> _iRealNameVerifyStrategy;
  std::int32_t currectPendingCount = 0;
  bool isNeedDelayResume = false;
};

/// Made on first use, which also lets the strategies reach the agent.
AgentState& State();

void LogInfo(std::string_view line);
void LogError(std::string_view pattern, const std::exception_ptr& error);

/// Raises `event` guarded: a handler's failure is logged as "<name>..." and the raise goes on.
template <class... Args>
void RaiseLogged(std::string_view pattern, const Event<void(Args...)>& event, const Args&... args) {
  event.RaiseEach([&](const std::exception_ptr& error) { LogError(pattern, error); }, args...);
}

/// Ends the play and payment records' window at `trusted`: the server's time, or the device's clock in a game that
/// gives no server time. A record that cannot be written now is written with the next save.
void RemoveDaysPastTheWindow(DateTime trusted);

/// The current record is an adult's, by the device's largest age.
bool IsAdult();
/// Play time is counted and limited for this player.
bool CountsPlayTime();

void ShowMsg(const std::string& text, float seconds = 4);

/// The dialogs after a verification or a limit check hold the tick until one of their buttons is used.
void HoldTick();
void ReleaseTick();
/// Holds the tick and tells the player the time left, `message` taking the readable time as {0}; the button releases.
void ShowTimeLeft(const std::string& message, std::int64_t remainSeconds);

/// A record fetch, with the server's code: `ConnectError` also when no reply came or the channel answered.
struct FetchOutcome {
  RealNameResult Result;
  Net::Err Code = Net::Err::ConnectError;
};
Task<FetchOutcome> Fetch(Sundry::AccountFrom accountFrom, std::string accountIdOrDeviceId,
                         std::shared_ptr<PlayerData::PlayerBirthNameData> data, Net::ErrorCallback expCallback,
                         bool isShowMsg);

}  // namespace Orvalis::RealName::detail
