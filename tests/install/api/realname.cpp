// What a game calls of the real-name module: the host and the rules, the agent with its events and settings, the
// wrapper and the window hooks it fills, the spending gate, the records and strategies it may read or adjust, the
// device record it installs, the views it places or rewrites, and the example program.
#include <memory>
#include <string>

#include "names.h"
#include "orvalis/common/config/common_wrapper.h"
#include "orvalis/platform/scene/scene_object.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"
#include "orvalis/realname/agent/real_name_ui_util.h"
#include "orvalis/realname/example/host_real_name_wrapper.h"
#include "orvalis/realname/example/real_name_program.h"
#include "orvalis/realname/host/host_real_name.h"
#include "orvalis/realname/host/real_name_state_manager.h"
#include "orvalis/realname/host_common/host_common_wrapper.h"
#include "orvalis/realname/net/real_name_api.h"
#include "orvalis/realname/records/account_id.h"
#include "orvalis/realname/records/play_time_purchase_data.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/realname/records/real_name_data_save_path.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "orvalis/realname/records/real_name_wrapper.h"
#include "orvalis/realname/register.h"
#include "orvalis/realname/rules/play_time_purchase_strategy.h"
#include "orvalis/realname/rules/real_name_config_manager.h"
#include "orvalis/realname/rules/verify_strategies.h"
#include "orvalis/realname/texts.h"
#include "orvalis/realname/views/real_name_guide_view.h"
#include "orvalis/realname/views/real_name_info_btn.h"
#include "orvalis/realname/views/verify_real_name_view.h"
#include "orvalis/realname/views/visitor_confirm_view.h"

namespace {

using namespace Orvalis::RealName;

// A game's own wrapper, as every game derives one: it must find the base's virtual table in the library.
class GameWrapper final : public RealNameWrapper {
 public:
  void RequesetChannelRealName() override {}
};

}  // namespace

int main() {
  using Config::RealNameConfig;
  using Config::RealNameConfigManager;
  using Orvalis::Task;
  using Orvalis::Net::ErrorCallback;
  using PlayerData::PlayerBirthNameData;
  using PlayerData::PlayTimePurchaseData;
  using Sundry::RealNameSundry;
  using Agent = EasyRealNameAgent;

  // The host component: one per application, started by the game, with its start-up and tick events.
  using Host = Orvalis::RealName::HostRealName;
  names::Types<Host>();
  names::Names(&Orvalis::RegisterRealName, &Host::Inst, &Host::Init, &Host::RefleshRealNameLogicInterval,
               &Host::BeforeCommonAgentInit, &Host::AfterCommonAgentInit, &Host::BeforeRealNameAgentInit,
               &Host::AfterRealNameAgentInit, &Host::OnUpdateEvent, &Host::OnFixUpdate);

  // Choosing the rules: the packaged file's entries, and the content network's rule and holiday files.
  names::Types<RealNameConfigManager, Config::HostRealNameConfig, Config::HostRealNameConfigData,
               Config::ExportRealNameConfigData, Config::VacationAndWorkdayConfig,
               Config::VacationAndWorkdayConfig::Period>();
  names::Names(&RealNameConfigManager::RealNameConfig, &RealNameConfigManager::LoadRealNameConfigByChannelName,
               &RealNameConfigManager::SetRealNameConfigByConfigName, &RealNameConfigManager::SetRealNameConfig,
               &RealNameConfigManager::HostRealNameConfigData, &RealNameConfigManager::LoadRealNameExportConfig,
               &RealNameConfigManager::SetNetConfigFromCache, &RealNameConfigManager::FetchNetConfig);

  // The rule record: the installed one, a game's own, the default and its hook, and the fields kept for the game.
  names::Types<RealNameConfig, Config::PlayDayLimit, Config::PurchaseLimit, Config::IntervalSwitch, Config::VocationDay,
               Config::RemindMinute, Config::LocalThreshold, Config::CacheLimit, Config::RealNameInfoFrom,
               Config::RealNameVerifyType, Config::IdentifyType>();
  names::Names(
      +[] { return std::make_shared<RealNameConfig>(); }, &RealNameConfig::Config, &RealNameConfig::SetConfig,
      &RealNameConfig::GetDefaultConfig, &RealNameConfig::OnGetDefaultConfig, &RealNameConfig::PolicyUrl,
      &RealNameConfig::PolicyUrlExtra, &RealNameConfig::IsNeedFetchServerChildrenAdditionData,
      &RealNameConfig::ServerCheckMaxChangeCount, &RealNameConfig::ChannelChildDefaultAge);

  // The agent's events, and what they carry.
  names::Types<Agent, RealNameStatusCode, ServerTime, VerifyResult, GetRealNameOutcome, PlayTimeFigures, CadpaVerdict,
               CurrentData, RealNameResult, Sundry::AccountFrom, Sundry::AccountIdentity>();
  names::Names(&Agent::AdditionEvent, &Agent::FakeTimeEvent, &Agent::CADPAEvent, &Agent::VerifyRealNameResultEvent,
               &Agent::RemindMinuteEvent, &Agent::InitResultEvent, &Agent::GetRealNameEvent,
               &Agent::SetPlayTimePurchaseDataEvent, &Agent::GetPlayTimePurchaseDataEvent, &Agent::EnterPendingEvent,
               &Agent::ChangeRealNameEvent, &Agent::GetServerTimeFix, &Agent::GetServerTimeEvent);

  // The agent's settings and state.
  names::Names(&Agent::RefreshServerTimeInterval, &Agent::MaxPendingCount, &Agent::IsRequireEveryRefreshServerTime,
               &Agent::SetIsRequireEveryRefreshServerTime, &Agent::ShowLoadingTransformParent,
               &Agent::SetShowLoadingTransformParent, &Agent::ShowLoadingRealNameParent,
               &Agent::SetShowLoadingRealNameParent, &Agent::NeedUpdateLog, &Agent::SetNeedUpdateLog,
               &Agent::NeedCheckFakeTime, &Agent::SetNeedCheckFakeTime, &Agent::NeedWarChild, &Agent::SetNeedWarChild,
               &Agent::NeedWarCADPA, &Agent::SetNeedWarCADPA, &Agent::IsInit, &Agent::IsPauseLogic,
               &Agent::LastLocalTime, &Agent::SetLastLocalTime, &Agent::LastHeartTime, &Agent::SetLastHeartTime);

  // The agent's strategies, whose interfaces the game may call through.
  names::Types<PlayTimePurchaseStrategy::IPlayTimePurchaseStrategy, RealNameVerifyStrategy::IRealNameVerifyStrategy>();
  names::Names(&Agent::PlayTimePurchaseStrategy, &Agent::IRealNameVerifyStrategy, &Agent::PlayerType,
               &Agent::GetPlayTimePurchaseStrategy, &Agent::GetRealNameVerifyStrategy,
               &RealNameVerifyStrategy::IRealNameVerifyStrategy::RealNameVerifyType,
               &RealNameVerifyStrategy::IRealNameVerifyStrategy::VerifyRealName);

  // Start-up and the tick, as a host of its own drives them.
  names::Names(&Agent::Start, &Agent::Init, &Agent::RunInitEvent, &Agent::Update, &Agent::PauseLogic,
               &Agent::ResumeLogic, &Agent::OnApplicationPause, &Agent::Destroy, &Agent::GetServerTime,
               &Agent::CheckNeedGetServerTime, &Agent::CheckStrictMode, &Agent::RefreshChangeCount,
               &Agent::SolvePending, &Agent::CheckHeartBeat, &Agent::IsFakeTime, &Agent::SolveMaxPendingEvent);

  // Whether the player may play and pay.
  names::Types<PlayTimePurchaseStrategy::PlayVerdict, PlayTimePurchaseStrategy::PurchaseVerdict>();
  names::Names(&Agent::CanPlay, &Agent::CanPlayWithCADPA, &Agent::CheckCADPALimit, &Agent::CanPurchase,
               &Agent::AddPurchase, &Agent::GetCurrectData, &Agent::AdditionGotoSceneOrQuit, &Agent::IsChild,
               &Agent::IsCADPAAllowed);

  // Play-time sync, the record refresh, and the handlers of the game's notifications.
  names::Names(&Agent::SetPlayedTime, &Agent::GetPlayedTime, &Agent::GetHistoryPlayTimePurchaseData,
               &Agent::RefreshLocalCache, &Agent::ForceRefreshLocalCache, &Agent::OnAccountLoginSuccess,
               &Agent::OnDownloadSuccess, &Agent::OnChannelLogin, &Agent::OnFetchChannelRealNameDataSuccess,
               &Agent::OnChannelVisitorAddition, &Agent::OnChannelPlayedTime);

  // Verification and the record sync.
  using Record = std::shared_ptr<PlayerBirthNameData>;
  using Outcome = Task<RealNameResult>;
  names::Names(
      &Agent::VerifyRealNameInfo, &Agent::SetOrvalisRealNameInfo, &Agent::AfterVerifyRealNameResultEvent,
      static_cast<Outcome (*)(ErrorCallback, bool)>(&Agent::GetRealNameInfo),
      static_cast<Outcome (*)(Sundry::AccountFrom, std::string, Record, ErrorCallback, bool)>(&Agent::GetRealNameInfo),
      &Agent::GetDeviceRealNameInfo,
      static_cast<Outcome (*)(std::string, ErrorCallback)>(&Agent::SetRealNameInfoByAccountIdOrDeviceId),
      static_cast<Outcome (*)(std::string, Record, ErrorCallback)>(&Agent::SetRealNameInfoByAccountIdOrDeviceId),
      &Agent::SolveCopy, &Agent::TrySolveDeviceRealName2Account, &Agent::DealDeviceAndAccountRealName,
      &Agent::CheckRealName);

  // The wrapper that the game derives and installs, and the notifications it raises.
  names::Types<RealNameWrapper>();
  names::Names(
      +[] { return std::make_shared<GameWrapper>(); }, &RealNameWrapper::Wrapper, &RealNameWrapper::SetWrapper,
      &RealNameWrapper::Uid, &RealNameWrapper::SetUid, &RealNameWrapper::OrvalisAccountHasLogin,
      &RealNameWrapper::ChannelHasLogin, &RealNameWrapper::ChannelUid, &RealNameWrapper::SetChannelUid,
      &RealNameWrapper::ChannelName_ChannelUid, &RealNameWrapper::RequesetChannelRealName,
      &RealNameWrapper::CallChannelLogin, &RealNameWrapper::IsHasChannelRealNameData,
      &RealNameWrapper::SetIsHasChannelRealNameData, &RealNameWrapper::OnAccountLoginSuccess,
      &RealNameWrapper::OnDownloadSuccess, &RealNameWrapper::OnChannelLoginSuccess,
      &RealNameWrapper::OnFetchChannelRealNameDataSuccess, &RealNameWrapper::OnChannelVisitorAddition,
      &RealNameWrapper::OnChannelPlayedTime, &RealNameWrapper::OnSwitchAccount);

  // The window hooks that the game's views fill, and their raisers.
  names::Types<RealNameUiUtil>();
  names::Names(&RealNameUiUtil::ShowRealNameWindowEvent, &RealNameUiUtil::HideRealNameWindowEvent,
               &RealNameUiUtil::ShowPlayAdditionWindowEvent, &RealNameUiUtil::ShowPurchaseAdditionWindowEvent,
               &RealNameUiUtil::FixPlayAdditionTextEvent, &RealNameUiUtil::FixPurchaseAdditionTextEvent,
               &RealNameUiUtil::ShowGetServerTimeFailEvent, &RealNameUiUtil::ShowRealNameWindow,
               &RealNameUiUtil::HideRealNameWindow, &RealNameUiUtil::ShowPlayAdditionWindow,
               &RealNameUiUtil::ShowPurchaseAdditionWindow, &RealNameUiUtil::ShowGetServerTimeFailWindow,
               &RealNameUiUtil::SetTextResources);

  // The spending gate, which the game wires to the agent's spending check.
  names::Types<RealNameStateManager, CanPurchaseResult, CanPurchaseError, CheckCanPurchase>();
  names::Names(&RealNameStateManager::Instance, &RealNameStateManager::SetCanPurchaseFunc,
               &RealNameStateManager::CanPurchase);

  // The server's time, for the game's own server-time source.
  names::Types<RealNameApi, Orvalis::Base::TimeResult>();
  names::Names(&RealNameApi::Instance, &RealNameApi::GetNetTime);

  // The module's switches that only code sets.
  names::Types<RealNameSundry>();
  names::Names(&RealNameSundry::UseStricMode, &RealNameSundry::SetUseStricMode, &RealNameSundry::NeedConfirmIdCardLocal,
               &RealNameSundry::SetNeedConfirmIdCardLocal);

  // The records: where they live, and what only the game asks of the play and payment records.
  names::Types<PlayerBirthNameData, PlayerData::PendingState, PlayerData::DataFrom, PlayerData::PlayerType,
               PlayerData::RealNameDataSavePath, PlayerData::RealNameConst, PlayTimePurchaseData,
               PlayerData::PlayedTimeData, PlayerData::PurchaseData>();
  names::Names(&PlayerData::RealNameDataSavePath::SetSavePath, &PlayerData::RealNameDataSavePath::RootPath,
               &PlayerData::RealNameConst::Throttle, &PlayTimePurchaseData::GetLastGameTime,
               &PlayTimePurchaseData::AddPayWithExtra);

  // The play and spending strategies, and the visitor's report time kept for the game.
  names::Types<PlayTimePurchaseStrategy::AdultStrategy, PlayTimePurchaseStrategy::VisitorStrategy,
               PlayTimePurchaseStrategy::Children20210901Strategy>();
  names::Names(&PlayTimePurchaseStrategy::VisitorStrategy::LastReportPlayTimeUnix,
               &PlayTimePurchaseStrategy::VisitorStrategy::SetLastReportPlayTimeUnix);

  // The device record that the game installs through the common foundation.
  using HostCommon::Wrapper::HostCommonWrapper;
  names::Types<HostCommonWrapper>();
  names::Names(
      +[] { return std::make_shared<HostCommonWrapper>(); }, &Orvalis::Common::CommonWrapper::SetWrapper,
      &HostCommonWrapper::CanAccessDeviceId, &HostCommonWrapper::SetCanAccessDeviceId);

  // The views: the info button the game puts on its own button, and the texts and switches the game may change.
  using namespace ::HostRealName::UI;
  names::Types<RealNameInfoBtn, RealNameGuideView, VerifyRealNameView, VisitorConfirmView>();
  names::Names(static_cast<Orvalis::Handle<RealNameInfoBtn> (Orvalis::SceneObject::*)()>(
                   &Orvalis::SceneObject::AddComponent<RealNameInfoBtn>),
               &RealNameGuideView::FixRealNameGuideViewTextEvent, &RealNameGuideView::NeedAlwaysGuide,
               &VerifyRealNameView::FixVerifyRealNameViewTextEvent, &VisitorConfirmView::RefleshWaitTime);

  // The example program, its two events for the game, and its wrapper.
  using Example::HostRealNameWrapper;
  using Example::RealNameProgram;
  names::Types<RealNameProgram, HostRealNameWrapper>();
  names::Names(
      &RealNameProgram::Instance, &RealNameProgram::Init, &RealNameProgram::IsInit, &RealNameProgram::ForbidPlayEvent,
      &RealNameProgram::LoginOrvalEvent, +[] { return std::make_shared<HostRealNameWrapper>(); });

  return names::Report("realname");
}
