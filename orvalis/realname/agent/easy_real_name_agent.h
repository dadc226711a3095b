#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/net/base/error_callback.h"
#include "orvalis/realname/records/account_id.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/realname/rules/play_time_purchase_strategy.h"
#include "orvalis/realname/rules/verify_strategies.h"
#include "orvalis/realname/texts.h"

namespace Orvalis::RealName {

/// The codes of a server-time answer.
ORVALIS_ENUM(RealNameStatusCode, std::int32_t, OK = 0, TimeOut = 1, NotImplement = 3, AuthenticationException = 15,
             UnKnownError = -100);

/// A server time and its `RealNameStatusCode`.
struct ORVALIS_API ServerTime {
  DateTime Time;
  std::int32_t Code = 0;

  bool operator==(const ServerTime&) const = default;
};

struct ORVALIS_API VerifyResult {
  bool Success = false;
  std::string Message;
  std::string Name;
  std::string PersonId;
  Config::IdentifyType Type = Config::IdentifyType::None;
};

struct ORVALIS_API GetRealNameOutcome {
  Sundry::AccountFrom From = Sundry::AccountFrom::UnKnown;
  std::string Id;
  bool Success = false;
  std::int64_t BirthUnix = PlayerData::PlayerBirthNameData::DefaultBirthUnix;
  std::uint32_t RemainModifyTimes = 0;
};

/// A day's play and the month's spending, as the server keeps them.
struct ORVALIS_API PlayTimeFigures {
  std::int32_t DayIndex = 0;
  std::int32_t PlayedSeconds = 0;
  float Spending = 0;

  bool operator==(const PlayTimeFigures&) const = default;
};

/// `CanPlay` with the age gate: whether the refusal is by age.
struct ORVALIS_API CadpaVerdict : PlayTimePurchaseStrategy::PlayVerdict {
  bool RefusedByAge = false;
};

/// A snapshot for the views.
struct ORVALIS_API CurrentData {
  PlayerData::PlayerType Type = PlayerData::PlayerType::Visitor;
  std::int64_t RemainSeconds = 0;
  float RemainAmount = 0;
};

/// The real-name and anti-addiction module: start-up, the logic tick, the play and spending checks, verification and
/// the record sync. Everything is static and belongs to the runtime; call it on the main thread, where its tasks also
/// resume. Events may be subscribed from any thread; what their handlers throw is logged unless said otherwise.
///
/// Records handed out are shared: one held across a wait stays valid while the store moves on.
class ORVALIS_API EasyRealNameAgent {
 public:
  using Owner = std::any;

  // Events.

  static Event<void()>& AdditionEvent();
  static Event<void()>& FakeTimeEvent();
  /// Raised when a player leaves a refusal without quitting.
  static Event<void()>& CADPAEvent();
  static Event<void(VerifyResult)>& VerifyRealNameResultEvent();
  static Event<void(std::int32_t minute)>& RemindMinuteEvent();
  /// May come more than once: the logic starts by a time-out and again when the record check ends.
  static Event<void()>& InitResultEvent();
  static Event<void(GetRealNameOutcome)>& GetRealNameEvent();
  static Event<void(PlayTimeFigures)>& SetPlayTimePurchaseDataEvent();
  static Event<void(PlayTimeFigures)>& GetPlayTimePurchaseDataEvent();
  static Event<void()>& EnterPendingEvent();
  static Event<void(std::int32_t ageBefore, std::int32_t ageAfter)>& ChangeRealNameEvent();
  /// The host's source of the server time, which strict mode needs. The last handler answers.
  static Event<Task<ServerTime>()>& GetServerTimeFix();
  /// What its handlers throw fails the request.
  static Event<void(std::int32_t code, DateTime time, std::string msg)>& GetServerTimeEvent();

  // Settings and state.

  static constexpr float RefreshServerTimeInterval = 600;
  static constexpr std::int32_t MaxPendingCount = 3;
  static bool IsRequireEveryRefreshServerTime();
  static void SetIsRequireEveryRefreshServerTime(bool require);
  /// Passed to every toast, dialog and loading window.
  static Owner ShowLoadingTransformParent();
  static void SetShowLoadingTransformParent(Owner owner);
  static Owner ShowLoadingRealNameParent();
  static void SetShowLoadingRealNameParent(Owner owner);
  static bool NeedUpdateLog();
  static void SetNeedUpdateLog(bool need);
  static bool NeedCheckFakeTime();
  static void SetNeedCheckFakeTime(bool need);
  static bool NeedWarChild();
  static void SetNeedWarChild(bool need);
  static bool NeedWarCADPA();
  static void SetNeedWarCADPA(bool need);
  static bool IsInit();
  static bool IsPauseLogic();
  /// Kept as whole Unix seconds in the preferences; a missing one reads as the epoch.
  static DateTime LastLocalTime();
  static void SetLastLocalTime(DateTime time);
  static DateTime LastHeartTime();
  static void SetLastHeartTime(DateTime time);

  // Strategies, made for the current player and rules.

  static std::shared_ptr<PlayTimePurchaseStrategy::IPlayTimePurchaseStrategy> PlayTimePurchaseStrategy();
  static std::shared_ptr<RealNameVerifyStrategy::IRealNameVerifyStrategy> IRealNameVerifyStrategy();
  static PlayerData::PlayerType PlayerType();
  static std::shared_ptr<PlayTimePurchaseStrategy::IPlayTimePurchaseStrategy> GetPlayTimePurchaseStrategy(
      PlayerData::PlayerType type);
  static std::shared_ptr<RealNameVerifyStrategy::IRealNameVerifyStrategy> GetRealNameVerifyStrategy(
      Config::RealNameVerifyType type);

  // Start-up.

  /// Starts the module; the logic starts after at most 15 s even while the network is silent. The host need not wait.
  static Task<> Start();
  /// Settles the servers and checks the record, once; completes at once afterwards. Never fails: a failure is logged
  /// and a later call tries again.
  static Task<> Init();
  static void RunInitEvent();

  // The tick.

  static void Update(std::int32_t passSeconds = 0);
  static void PauseLogic();
  static void ResumeLogic();
  static void OnApplicationPause(bool pauseStatus);
  static void Destroy();
  /// One request at a time; callers meanwhile share it. `callForm` is "AutoRefresh" for the host's own refreshes.
  static Task<ServerTime> GetServerTime(std::string callForm);
  static void CheckNeedGetServerTime(RealNameResult result);
  static bool CheckStrictMode();
  static void RefreshChangeCount();
  static Task<> SolvePending();
  static void CheckHeartBeat();
  static bool IsFakeTime();
  static void SolveMaxPendingEvent();

  // Play and spending.

  static PlayTimePurchaseStrategy::PlayVerdict CanPlay(DateTime now = {});
  static CadpaVerdict CanPlayWithCADPA(DateTime now = {});
  static void CheckCADPALimit(RealNameResult result, bool isCalledInternel);
  static PlayTimePurchaseStrategy::PurchaseVerdict CanPurchase(float purchaseValue, bool showRealNameWindow);
  static void AddPurchase(float purchaseValue, DateTime now = {});
  static CurrentData GetCurrectData();
  static void AdditionGotoSceneOrQuit();
  /// Whether the submitted person is younger than the adult age, or than the age gate. Bad input answers false.
  static bool IsChild(std::string_view name, std::string_view personId, Config::IdentifyType identifyType);
  static bool IsCADPAAllowed(std::string_view name, std::string_view personId, Config::IdentifyType identifyType);

  // Play-time sync, refresh and the host's notifications.

  static Task<> SetPlayedTime(std::int32_t date, std::int32_t playedTime, float purchaseAmount,
                              Net::ErrorCallback expCallback = {});
  static Task<PlayTimeFigures> GetPlayedTime(Net::ErrorCallback expCallback = {});
  static Task<> GetHistoryPlayTimePurchaseData();
  static Task<> RefreshLocalCache();
  static Task<> ForceRefreshLocalCache();
  static Task<> OnAccountLoginSuccess(std::string uid);
  static void OnDownloadSuccess();
  static void OnChannelLogin(std::string channelUid);
  static void OnFetchChannelRealNameDataSuccess(bool isVerified, std::string getRealName, std::int64_t birthUnix);
  static void OnChannelVisitorAddition();
  static void OnChannelPlayedTime(std::int32_t playSeconds);

  // Verification.

  static Task<RealNameResult> VerifyRealNameInfo(std::string name, std::string personId,
                                                 Config::IdentifyType identifyType,
                                                 Net::ErrorCallback expCallback = {});
  static Task<RealNameResult> SetOrvalisRealNameInfo(std::string name, std::string personId,
                                                     Sundry::AccountFrom accountFrom, std::string accountIdOrDeviceId,
                                                     std::shared_ptr<PlayerData::PlayerBirthNameData> data,
                                                     bool isForce, Net::ErrorCallback expCallback = {});
  static void AfterVerifyRealNameResultEvent(VerifyResult result);

  // Record sync.

  static Task<RealNameResult> GetRealNameInfo(Net::ErrorCallback expCallback = {}, bool isShowMsg = false);
  static Task<RealNameResult> GetDeviceRealNameInfo(Net::ErrorCallback expCallback = {}, bool isShowMsg = false);
  static Task<RealNameResult> GetRealNameInfo(Sundry::AccountFrom accountFrom, std::string accountIdOrDeviceId,
                                              std::shared_ptr<PlayerData::PlayerBirthNameData> data,
                                              Net::ErrorCallback expCallback = {}, bool isShowMsg = false);
  static Task<RealNameResult> SetRealNameInfoByAccountIdOrDeviceId(std::string fromAccountIdOrDeviceId,
                                                                   Net::ErrorCallback expCallback = {});
  static Task<RealNameResult> SetRealNameInfoByAccountIdOrDeviceId(
      std::string fromAccountIdOrDeviceId, std::shared_ptr<PlayerData::PlayerBirthNameData> data,
      Net::ErrorCallback expCallback = {});
  static void SolveCopy();
  static Task<> TrySolveDeviceRealName2Account();
  static Task<> DealDeviceAndAccountRealName();
  static Task<> CheckRealName();
};

}  // namespace Orvalis::RealName
