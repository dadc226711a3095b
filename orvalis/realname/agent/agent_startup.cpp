// The agent's state, events and start-up.

#include <vector>

#include "orvalis/base/async/combine.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/async/timer.h"
#include "orvalis/base/text/format.h"
#include "orvalis/common/config/common_config.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/common/storage/data_helper.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/common/ui_hooks/common_ui_util.h"
#include "orvalis/net/base/address/ip_util.h"
#include "orvalis/net/base/base_api.h"
#include "orvalis/realname/agent/internal/agent_state.h"
#include "orvalis/realname/agent/real_name_ui_util.h"
#include "orvalis/realname/records/play_time_purchase_data.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "orvalis/realname/records/real_name_wrapper.h"
#include "orvalis/realname/rules/internal/agent_port.h"
#include "orvalis/realname/rules/verify_strategies.h"
#include "orvalis/realname/texts.h"

namespace Orvalis::RealName {
namespace {

using Base::BaseApi;
using Config::RealNameConfig;
using PlayerData::PlayerBirthNameData;
using PlayerData::PlayTimePurchaseData;
using Utils::TimeUtil;

// The longest that `Start` waits for `Init` before it lets the game go on.
constexpr TimeSpan kStartCap = TimeSpan::FromMilliseconds(15000);

/// What the strategies may ask of the agent.
class AgentPort final : public IAgentPort {
 public:
  // Plain forwarding: the strategies reach the agent through the `IAgentPort` interface, and the
  // static methods do the work.
  Task<RealNameResult> SetOrvalisRealNameInfo(std::string name, std::string personId, Sundry::AccountFrom accountFrom,
                                              std::string accountIdOrDeviceId,
                                              std::shared_ptr<PlayerBirthNameData> data, bool isForce,
                                              Net::ErrorCallback expCallback) override {
    return EasyRealNameAgent::SetOrvalisRealNameInfo(std::move(name), std::move(personId), accountFrom,
                                                     std::move(accountIdOrDeviceId), std::move(data), isForce,
                                                     std::move(expCallback));
  }
  void SolveCopy() override { EasyRealNameAgent::SolveCopy(); }
  Task<> SetPlayedTime(std::int32_t date, std::int32_t playedTime, float purchaseAmount,
                       Net::ErrorCallback expCallback) override {
    return EasyRealNameAgent::SetPlayedTime(date, playedTime, purchaseAmount, std::move(expCallback));
  }
};

// A key that was never stored reads as 0 seconds.
DateTime StoredTime(std::string_view key) {
  // Stored as a 32-bit preference: read it unsigned, which holds the seconds up to 2106.
  const auto seconds = static_cast<std::uint32_t>(Data::DataHelper::Instance().GetInt(key, 0));
  return TimeUtil::ToDateTime(seconds);
}

void StoreTime(std::string_view key, DateTime time) {
  const std::int64_t seconds = TimeUtil::Unix(time);
  // The inverse of `StoredTime`, bit for bit: 3000000000 seconds are stored as -1294967296 and
  // read back unsigned as 3000000000. Fractions of a second are not kept.
  Data::DataHelper::Instance().SetInt(key, static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds)));
}

/// Steps 2 to 6 of the start-up: finds the SDK server, by the rules' own address or through the login server.
Task<> SettleServers() {
  auto& api = BaseApi::Instance();
  detail::LogInfo("RealNameAgent init  start");
  // Stays true when the login server comes from the configured list or is known already, since
  // only `api.Init` can fail here.
  bool initLoginResult = true;
  const Utils::IPPort fixed = Utils::IPUtil::ParseToIP_Port(RealNameConfig::Config()->DefaultRealNameSvr.value_or(""));
  if (fixed.IsFound()) {
    api.SetSvrData(BaseApi::ServerType::sdk, fixed);
    // A fixed SDK address settles everything, so the login server is not looked for at all.
    co_return;
  }
  const auto common = Common::CommonConfig::Config();
  const std::vector<std::string> logins = common->DefaultLoginIPs();
  // An empty list of fixed login servers leaves the login server to the address service.
  if (common->IsUseDefaultServerIP() && !logins.empty()) {
    // `RandomBelow` gets the size of a list that the condition above has found not to be empty, so
    // the pick is a valid index.
    const auto pick = static_cast<std::size_t>(Runtime::Current().RandomBelow(logins.size()));
    const Utils::IPPort login = Utils::IPUtil::ParseToIP_Port(logins[pick]);
    detail::LogInfo(text::Format("初始化登录服为 {0}", login.ToString()));
    api.SetSvrData(BaseApi::ServerType::login, login);
  } else if (api.LoginIP().empty()) {
    initLoginResult = co_await api.Init(BaseApi::ServerType::login, false);
  }
  // The second argument is the login result turned round: true after a failed login step, false
  // otherwise.
  bool initSdkResult = co_await api.Init(BaseApi::ServerType::sdk, !initLoginResult);
  if (!initSdkResult) {
    detail::LogInfo(
        text::Format("RealNameAgent init fix initLoginResult {0} initSdkResult{1}", initLoginResult, initSdkResult));
    detail::LogInfo(text::Format("cannot get sdk from {0}:{1}", api.LoginIP(), api.LoginPort()));
    // The second and last attempt passes true whatever the login step gave. Its result is only
    // logged, so the settling ends normally even when no SDK server was found, and `Init` goes on.
    initSdkResult = co_await api.Init(BaseApi::ServerType::sdk, true);
  }
  detail::LogInfo(
      text::Format("RealNameAgent init end initLoginResult {0} initSdkResult{1}", initLoginResult, initSdkResult));
}

/// Listens to the game's wrapper and to the agent's own events, once.
void Subscribe() {
  auto& state = detail::State();
  // Marks the state before adding anything, so a second call adds no handler twice. A doubled
  // handler would run its work twice for each login or answer.
  if (std::exchange(state.subscribed, true)) return;
  // The handler returns nothing while the agent's method returns a task, so the task is let go
  // with `Forget` and the wrapper does not wait for it.
  RealNameWrapper::OnAccountLoginSuccess() +=
      [](std::string uid) { EasyRealNameAgent::OnAccountLoginSuccess(std::move(uid)).Forget(); };
  RealNameWrapper::OnDownloadSuccess() += &EasyRealNameAgent::OnDownloadSuccess;
  RealNameWrapper::OnChannelLoginSuccess() += &EasyRealNameAgent::OnChannelLogin;
  RealNameWrapper::OnFetchChannelRealNameDataSuccess() += &EasyRealNameAgent::OnFetchChannelRealNameDataSuccess;
  RealNameWrapper::OnChannelVisitorAddition() += &EasyRealNameAgent::OnChannelVisitorAddition;
  RealNameWrapper::OnChannelPlayedTime() += &EasyRealNameAgent::OnChannelPlayedTime;
  // These two are the agent's own events, so its own handlers run beside those that the game adds.
  state.EnterPending += &EasyRealNameAgent::SolveMaxPendingEvent;
  state.VerifyRealNameResult += &EasyRealNameAgent::AfterVerifyRealNameResultEvent;
}

/// Forgets the records of players that are gone. The play record under the fixed key and the current player's stay,
/// and with device-wide birth records no account's play record goes.
void PruneRecords() {
  // A game that gives the module a server time has the window end by it, when it comes; one that gives none trusts
  // the device's clock for this as for all else.
  if (!detail::State().GetServerTimeFix.HasHandlers()) {
    detail::RemoveDaysPastTheWindow(Sundry::RealNameSundry::Now());
  }
  PlayerBirthNameData::RemoveOldData();
  if (RealNameConfig::Config()->IsSavePlayerBirthSingle) return;
  std::vector<std::string> keys{std::string(PlayTimePurchaseData::kSingleKey), PlayTimePurchaseData::DataKey()};
  // Read after `RemoveOldData`, so that a player whose birth record has just gone does not keep a
  // play record through it.
  for (const auto& [key, record] : PlayerBirthNameData::AllData()) keys.push_back(key);
  PlayTimePurchaseData::RemoveOldData(keys);
}

}  // namespace

namespace detail {

void RemoveDaysPastTheWindow(DateTime trusted) {
  // Tidying up must not stop its caller: whatever is thrown ends in the log. `PruneRecords`
  // therefore goes on to the other records even if this step fails.
  try {
    std::size_t before = 0;
    std::size_t after = 0;
    for (const auto& [key, record] : PlayTimePurchaseData::AllData()) {
      // Adds up the entries of all records before and after the removal. If 40 days and 3
      // purchases become 38 and 3, the sums 43 and 41 differ and the data is saved; equal sums
      // spare the write.
      before += record->PlayedTime.size() + record->PurchaseDatas.size();
      PlayTimePurchaseData::RemoveMaxSaveDayData(*record, trusted);
      after += record->PlayedTime.size() + record->PurchaseDatas.size();
    }
    if (after != before) PlayTimePurchaseData::Save();
  } catch (...) {
    LogError("RemoveMaxSaveDayData {0}", std::current_exception());
  }
}

// Creating the state also installs the port, which gives the strategies their way back to the
// agent.
AgentState::AgentState() { IAgentPort::Install(std::make_shared<AgentPort>()); }

// The state belongs to the current runtime and not to a static variable, so it is looked up on
// each call.
AgentState& State() { return Runtime::Current().Slot<AgentState>(); }

void LogInfo(std::string_view line) { Log::LogHelper::Instance().Log(line); }

// The pattern needs a "{0}", which is where the exception goes.
void LogError(std::string_view pattern, const std::exception_ptr& error) {
  Log::LogHelper::Instance().LogError(text::Format(pattern, error));
}

bool IsAdult() { return PlayerBirthNameData::IsAdult(); }

// Play time counts only for a player who is not known as an adult, and only with both switches of
// the configuration on.
bool CountsPlayTime() {
  const auto config = RealNameConfig::Config();
  return !IsAdult() && config->IsOpenRealNameTotalFunction && config->IsOpenPlayTimeAddition;
}

void ShowMsg(const std::string& text, float seconds) {
  UI::CommonUiUtil::ShowMsg(State().ShowLoadingTransformParent, text, seconds);
}

// Stops the agent's logic while a dialog is open. The flags are plain switches and count nothing,
// so after two holds a single `ReleaseTick` sets them back.
void HoldTick() {
  auto& state = State();
  state.NeedCheckFakeTime = false;
  state.isNeedDelayResume = true;
  EasyRealNameAgent::PauseLogic();
}

void ReleaseTick() {
  auto& state = State();
  state.isNeedDelayResume = false;
  EasyRealNameAgent::ResumeLogic();
  // The check comes back only after the logic was told to resume, so it stays off during
  // `ResumeLogic`.
  state.NeedCheckFakeTime = true;
}

/// The time left in the units of the player's language.
std::string ReadableTime(TimeSpan span) {
  return TimeUtil::ToReadableString(span, {.Days = Term("realname/time_days", "{0}天"),
                                           .Hours = Term("realname/time_hours", "{0}小时"),
                                           .Minutes = Term("realname/time_minutes", "{0}分钟"),
                                           .Seconds = Term("realname/time_seconds", "{0}秒")});
}

// `message` is a pattern whose "{0}" takes the readable time. The hold begins before the dialog
// appears and ends when its one button, confirm, runs `ReleaseTick`.
void ShowTimeLeft(const std::string& message, std::int64_t remainSeconds) {
  HoldTick();
  UI::CommonUiUtil::ShowNewDialogWindow(State().ShowLoadingTransformParent, Term("realname/tips", "提示"),
                                        text::Format(message, ReadableTime(TimeSpan::FromSeconds(remainSeconds))),
                                        {Term("realname/confirm", "确定"), ReleaseTick}, {},
                                        Common::DialogOption::OnlyAgreeBtn);
}

}  // namespace detail

using detail::State;

// The events live in the runtime's `AgentState`, and these accessors return references to them. A
// handler added here is therefore seen by each part of the agent that raises the event through
// `State()`.
Event<void()>& EasyRealNameAgent::AdditionEvent() { return State().Addition; }
Event<void()>& EasyRealNameAgent::FakeTimeEvent() { return State().FakeTime; }
Event<void()>& EasyRealNameAgent::CADPAEvent() { return State().Cadpa; }
Event<void(VerifyResult)>& EasyRealNameAgent::VerifyRealNameResultEvent() { return State().VerifyRealNameResult; }
Event<void(std::int32_t)>& EasyRealNameAgent::RemindMinuteEvent() { return State().RemindMinute; }
Event<void()>& EasyRealNameAgent::InitResultEvent() { return State().InitResult; }
Event<void(GetRealNameOutcome)>& EasyRealNameAgent::GetRealNameEvent() { return State().GetRealName; }
Event<void(PlayTimeFigures)>& EasyRealNameAgent::SetPlayTimePurchaseDataEvent() {
  return State().SetPlayTimePurchaseData;
}
Event<void(PlayTimeFigures)>& EasyRealNameAgent::GetPlayTimePurchaseDataEvent() {
  return State().GetPlayTimePurchaseData;
}
Event<void()>& EasyRealNameAgent::EnterPendingEvent() { return State().EnterPending; }
Event<void(std::int32_t, std::int32_t)>& EasyRealNameAgent::ChangeRealNameEvent() { return State().ChangeRealName; }
Event<Task<ServerTime>()>& EasyRealNameAgent::GetServerTimeFix() { return State().GetServerTimeFix; }
Event<void(std::int32_t, DateTime, std::string)>& EasyRealNameAgent::GetServerTimeEvent() {
  return State().GetServerTime;
}

bool EasyRealNameAgent::IsRequireEveryRefreshServerTime() { return State().IsRequireEveryRefreshServerTime; }
void EasyRealNameAgent::SetIsRequireEveryRefreshServerTime(bool require) {
  State().IsRequireEveryRefreshServerTime = require;
}
EasyRealNameAgent::Owner EasyRealNameAgent::ShowLoadingTransformParent() { return State().ShowLoadingTransformParent; }
void EasyRealNameAgent::SetShowLoadingTransformParent(Owner owner) {
  State().ShowLoadingTransformParent = std::move(owner);
}
EasyRealNameAgent::Owner EasyRealNameAgent::ShowLoadingRealNameParent() { return State().ShowLoadingRealNameParent; }
void EasyRealNameAgent::SetShowLoadingRealNameParent(Owner owner) {
  State().ShowLoadingRealNameParent = std::move(owner);
}
bool EasyRealNameAgent::NeedUpdateLog() { return State().NeedUpdateLog; }
void EasyRealNameAgent::SetNeedUpdateLog(bool need) { State().NeedUpdateLog = need; }
bool EasyRealNameAgent::NeedCheckFakeTime() { return State().NeedCheckFakeTime; }
void EasyRealNameAgent::SetNeedCheckFakeTime(bool need) { State().NeedCheckFakeTime = need; }
bool EasyRealNameAgent::NeedWarChild() { return State().NeedWarChild; }
void EasyRealNameAgent::SetNeedWarChild(bool need) { State().NeedWarChild = need; }
bool EasyRealNameAgent::NeedWarCADPA() { return State().NeedWarCADPA; }
void EasyRealNameAgent::SetNeedWarCADPA(bool need) { State().NeedWarCADPA = need; }
bool EasyRealNameAgent::IsInit() { return State()._startLogic; }
bool EasyRealNameAgent::IsPauseLogic() { return State()._isPauseLogic; }
// The two times below are kept as preferences and not in `AgentState`, so each call reads or
// writes the store, in whole seconds.
DateTime EasyRealNameAgent::LastLocalTime() { return StoredTime("_LastLocalTime"); }
void EasyRealNameAgent::SetLastLocalTime(DateTime time) { StoreTime("_LastLocalTime", time); }
DateTime EasyRealNameAgent::LastHeartTime() { return StoredTime("_LastHeartTime"); }
void EasyRealNameAgent::SetLastHeartTime(DateTime time) { StoreTime("_LastHeartTime", time); }

// Keeps one strategy for as long as it fits the player's type, and replaces it on the next call
// after the type changes, as when a visitor turns out to be an adult. Ask for it anew instead of
// storing the result. A caller that still holds the old one keeps it alive through its shared
// pointer.
std::shared_ptr<PlayTimePurchaseStrategy::IPlayTimePurchaseStrategy> EasyRealNameAgent::PlayTimePurchaseStrategy() {
  auto& cached = State()._playTimePurchaseStrategy;
  const PlayerData::PlayerType type = PlayerBirthNameData::PlayerType();
  if (!cached || cached->PlayerType() != type) cached = GetPlayTimePurchaseStrategy(type);
  return cached;
}

// Works like `PlayTimePurchaseStrategy`, but follows the configured way of verifying, so a changed
// configuration takes effect on the next call.
std::shared_ptr<RealNameVerifyStrategy::IRealNameVerifyStrategy> EasyRealNameAgent::IRealNameVerifyStrategy() {
  auto& cached = State()._iRealNameVerifyStrategy;
  const Config::RealNameVerifyType type = RealNameConfig::Config()->RealNameVerifyType;
  if (!cached || cached->RealNameVerifyType() != type) cached = GetRealNameVerifyStrategy(type);
  return cached;
}

// Asks through the strategy, so the call also brings the cached strategy up to date.
PlayerData::PlayerType EasyRealNameAgent::PlayerType() { return PlayTimePurchaseStrategy()->PlayerType(); }

// Makes a new strategy on each call and does not touch the cache; `PlayTimePurchaseStrategy` is
// the method that caches.
std::shared_ptr<PlayTimePurchaseStrategy::IPlayTimePurchaseStrategy> EasyRealNameAgent::GetPlayTimePurchaseStrategy(
    PlayerData::PlayerType type) {
  detail::LogInfo(text::Format("GetPlayTimePurchaseStrategy {0}", type));
  switch (type) {
    case PlayerData::PlayerType::Visitor:
      return std::make_shared<PlayTimePurchaseStrategy::VisitorStrategy>();
    case PlayerData::PlayerType::Children:
      return std::make_shared<PlayTimePurchaseStrategy::Children20210901Strategy>();
    // A type other than visitor or child gets the adult strategy.
    default:
      return std::make_shared<PlayTimePurchaseStrategy::AdultStrategy>();
  }
}

std::shared_ptr<RealNameVerifyStrategy::IRealNameVerifyStrategy> EasyRealNameAgent::GetRealNameVerifyStrategy(
    Config::RealNameVerifyType type) {
  detail::LogInfo(text::Format("GetRealNameVerifyStrategy {0}", type));
  switch (type) {
    case Config::RealNameVerifyType::ClientCheck:
      return std::make_shared<RealNameVerifyStrategy::ClientCheckStrategy>();
    case Config::RealNameVerifyType::ServerCheck:
      return std::make_shared<RealNameVerifyStrategy::ServerCheckStrategy>();
    // A type without a case of its own gets the strategy that does not check.
    default:
      return std::make_shared<RealNameVerifyStrategy::NotCheckStrategy>();
  }
}

// Waits for `Init`, but no longer than the cap, so that a slow network cannot hold up the game for
// good.
Task<> EasyRealNameAgent::Start() {
  if (!co_await FinishesWithin(Init(), kStartCap)) {
    // On a timeout the logic counts as started, and the flag is set before the event so that a
    // handler which asks `IsInit` gets true. When `Init` ends in time, neither is done here.
    State()._startLogic = true;
    RunInitEvent();
  }
  // Runs in both cases, after a timeout as well.
  RefreshChangeCount();
}

// Does its work once: settles the servers, subscribes, checks the records, may show the real name
// window, and prunes old records last. Later calls return at the first line.
Task<> EasyRealNameAgent::Init() {
  auto& state = State();
  if (state._hasInitSvr) co_return;
  try {
    // Overlapping starts share the settling of the servers, but not what follows: the record check below awaits
    // `Init` again, which must then return at once.
    if (!state.settling) state.settling = SettleServers();
    // A copy of the shared task, so this start can go on awaiting it even if another one resets
    // `state.settling` after a failure.
    const Task<> settling = *state.settling;
    try {
      co_await settling;
    } catch (...) {
      // A kept task would hand the same failure to every later start. Once it is forgotten, the
      // next `Init` settles the servers afresh.
      State().settling.reset();
      throw;
    }
    // Two starts that shared the settling both arrive here. Nothing is awaited between this check
    // and the setting of the flag, so the first one goes on and the second leaves.
    if (State()._hasInitSvr) co_return;
    State()._hasInitSvr = true;
    // At once, so that a login during the record check, or a channel that answers at once, is heard.
    Subscribe();
    // Both steps finish before the window is considered, so the choice below rests on the
    // verification state that they leave behind.
    co_await CheckRealName();
    co_await RefreshLocalCache();

    auto& started = State();
    const auto config = RealNameConfig::Config();
    // The window is only for a first start with the real name function open and a player who is
    // not verified yet.
    if (started._isFirstInit && config->IsOpenRealNameTotalFunction && !PlayerBirthNameData::IsVerified()) {
      const bool ownServer = config->RealNameInfoFrom == Config::RealNameInfoFrom::Orvalis;
      // With the channel as the source, the window waits for the channel's data; until that has
      // come, nothing is shown from here.
      const bool channelAnswered = config->RealNameInfoFrom == Config::RealNameInfoFrom::Channel &&
                                   RealNameWrapper::Wrapper()->IsHasChannelRealNameData();
      if (ownServer || channelAnswered) RealNameUiUtil::ShowRealNameWindow("logic");
    }
    // Cleared only after the check above, which would otherwise never let the window through.
    started._isFirstInit = false;
    PruneRecords();
  } catch (...) {
    // No failure leaves `Init`, so `Start` sees it as finished. If the settling failed,
    // `_hasInitSvr` is still false and a later call tries again; after a failure further on, the
    // flag is set and later calls return at once.
    detail::LogError("初始化报错{0}", std::current_exception());
  }
}

// Nothing is remembered here when no handler is there, so a handler must be added before the
// start-up ends to hear of it.
void EasyRealNameAgent::RunInitEvent() {
  const auto& event = State().InitResult;
  if (!event.HasHandlers()) return;
  detail::RaiseLogged("StartLogicEvent Get Err:{0}", event);
}

}  // namespace Orvalis::RealName
