#include "orvalis/realname/example/real_name_program.h"

#include <exception>
#include <memory>
#include <string_view>

#include "orvalis/base/text/format.h"
#include "orvalis/common/localization/localization.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/common/storage/resources_helper.h"
#include "orvalis/common/ui_hooks/common_ui_util.h"
#include "orvalis/platform/assets/asset.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/realname/agent/real_name_ui_util.h"
#include "orvalis/realname/example/internal/real_name_debug.h"
#include "orvalis/realname/host/host_real_name.h"
#include "orvalis/realname/host/internal/game_wrappers.h"
#include "orvalis/realname/host_common/internal/host_common_ui_agent.h"
#include "orvalis/realname/host_common/internal/host_simple_localization.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/realname/register.h"
#include "orvalis/realname/rules/real_name_config_manager.h"
#include "orvalis/realname/views/internal/addition_info_view.h"
#include "orvalis/realname/views/internal/common_addition_tips.h"
#include "orvalis/realname/views/internal/host_real_name_ui_util.h"
#include "orvalis/realname/views/real_name_guide_view.h"
#include "orvalis/realname/views/verify_real_name_view.h"
#include "orvalis/realname/views/visitor_confirm_view.h"
#include "orvalis/view_kit/realname_screen_adapt.h"

namespace Orvalis::RealName::Example {

using Config::RealNameConfig;
using Config::RealNameConfigManager;
using ::HostRealName::UI::AdditionInfoView;
using ::HostRealName::UI::CommonAdditionTips;
using ::HostRealName::UI::HostRealNameUiUtil;
using ::HostRealName::UI::RealNameGuideView;
using ::HostRealName::UI::VerifyRealNameView;
using ::HostRealName::UI::VisitorConfirmView;
using PlayerData::PlayerBirthNameData;

namespace {

constexpr std::string_view kChannelRealNameTip = "请前往对应渠道账号进行实名登记后再进入游戏";

void LogError(std::string_view what, const std::exception_ptr& error) {
  Log::LogHelper::Instance().LogError(text::Format("{0} {1}", what, error));
}

void RaiseIfHeard(const Event<void()>& event) {
  if (event.HasHandlers()) event.Raise();
}

/// A host that registered the module's views itself, perhaps with classes of its own, keeps its registration.
void RegisterWhatIsMissing() {
  if (!ComponentRegistry::Current().Has("HostRealName.UI.VerifyRealNameView")) RegisterRealName();
}

/// The cached rules first, so that a start without network has them, then the content network's.
void ApplyNetRules() {
  try {
    RealNameConfigManager::SetNetConfigFromCache(false);
  } catch (...) {
    // A cached file that no longer deciphers is what the fetch replaces.
    LogError("SetNetConfigFromCache", std::current_exception());
  }
  RealNameConfigManager::FetchNetConfig().Forget();
}

void LoadTerms() {
  auto& localization = Localize::Localization::Instance();
  localization.Inject(std::make_shared<HostCommon::Wrapper::HostSimpleLocalization>());
  const auto terms = Resources::ResourcesHelper::Instance().Load<assets::TextAsset>(
      HostCommon::Wrapper::HostSimpleLocalization::kTermFile);
  if (!terms || terms->Text().empty()) return;
  try {
    localization.Import_CSV(terms->Text(), Localize::LocalizationUpdateMode::Merge);
  } catch (...) {
    // The views keep their built-in texts for what did not import.
    LogError("Import_CSV", std::current_exception());
  }
}

/// The information panel as the debug panel's status button opens and closes it.
InfoPanel TheInfoPanel() {
  return {
      .IsShown = [] { return AdditionInfoView::IsShowing(); },
      .Show = [] { AdditionInfoView::ShowInfo("Debug"); },
      .Hide = [] { AdditionInfoView::HideInfo(); },
  };
}

}  // namespace

Event<void()>& RealNameProgram::ForbidPlayEvent() { return Instance().forbidPlay_; }
Event<void()>& RealNameProgram::LoginOrvalEvent() { return Instance().loginOrval_; }
bool RealNameProgram::IsInit() { return Instance().isInit_; }

void RealNameProgram::Init() {
  if (isInit_) return;
  RequireGameWrappers("RealNameProgram::Init");
  isInit_ = true;
  Log::LogHelper::SetIsShowLog(device::IsDevelopmentBuild());
  RegisterWhatIsMissing();
  HostCommon::UI::HostCommonUiAgent::Inst();

  RealNameUiUtil::ShowRealNameWindowEvent() += [this](const std::string& from) { EventShowRealNameWindow(from); };
  RealNameUiUtil::HideRealNameWindowEvent() += [this] { EventHideRealNameWindow(); };
  RealNameUiUtil::ShowPlayAdditionWindowEvent() +=
      [this](const std::string& tips) { EventShowPlayAdditionWindow(tips); };
  RealNameUiUtil::ShowPurchaseAdditionWindowEvent() +=
      [this](const std::string& tips) { EventShowPurchaseAdditionWindow(tips); };
  EasyRealNameAgent::AdditionEvent() += [this] { EventAdditon(); };
  EasyRealNameAgent::VerifyRealNameResultEvent() +=
      [this](const VerifyResult& result) { EventVerifyRealNameResult(result); };
  EasyRealNameAgent::RemindMinuteEvent() += [this](std::int32_t minute) { EventRemindMinute(minute); };

  Resources::ResourcesHelper::Instance().Inject(std::make_shared<HostCommon::Wrapper::ConcreteResources>());
  // Before anything shows: the guide below, and what the agent's start-up may tell the player.
  LoadTerms();
  HostRealName::AfterCommonAgentInit() += &ApplyNetRules;
  if (const Handle<HostRealName> host = HostRealName::Inst()) host->Init();

  const auto rules = RealNameConfig::Config();
  if (rules->IsOpenRealNameTotalFunction && rules->IsOpenPlayTimeAddition) RealNameGuideView::ShowGuideView();
  const Handle<SceneObject> canvas = HostRealNameUiUtil::GetRealNameCanvas();
  EasyRealNameAgent::SetShowLoadingTransformParent(canvas);
  EasyRealNameAgent::SetShowLoadingRealNameParent(canvas);
  if (rules->OpenDebugWindow) {
    if (const Handle<RealNameDebug> debug = RealNameDebug::Inst()) debug->SetInfoPanel(TheInfoPanel());
  }

  const auto showing = [this] { EventAfterViewShow(); };
  const auto hiding = [this] { EventAfterViewHide(); };
  VerifyRealNameView::AfterShowView() += showing;
  VerifyRealNameView::AfterHideView() += hiding;
  VisitorConfirmView::AfterShowView() += showing;
  VisitorConfirmView::AfterHideView() += hiding;
  AdditionInfoView::AfterShowView() += showing;
  AdditionInfoView::AfterHideView() += hiding;
  CommonAdditionTips::AfterShowView() += showing;
  CommonAdditionTips::AfterHideView() += hiding;

  EasyRealNameAgent::EnterPendingEvent() += [this] { EnterPending(); };
  EasyRealNameAgent::VerifyRealNameResultEvent() += &AfterVerifyRealNameResultEvent;
  EasyRealNameAgent::GetRealNameEvent() += &GetRealNameEvent;
}

void RealNameProgram::EventShowRealNameWindow(const std::string& calledFrom) {
  const auto rules = RealNameConfig::Config();
  if (rules->RealNameInfoFrom == Config::RealNameInfoFrom::Orvalis) {
    VerifyRealNameView::ShowRealNameView(calledFrom);
  } else if (rules->RealNameInfoFrom == Config::RealNameInfoFrom::Channel && !rules->CanChannelPullRealNameWindow) {
    UI::CommonUiUtil::ShowMsg(EasyRealNameAgent::ShowLoadingTransformParent(), std::string(kChannelRealNameTip), 4);
  }
}

void RealNameProgram::EventHideRealNameWindow() { VerifyRealNameView::HideRealNameView(); }

void RealNameProgram::EventShowPlayAdditionWindow(const std::string& tips) { CommonAdditionTips::ShowTips(tips, true); }

void RealNameProgram::EventShowPurchaseAdditionWindow(const std::string& tips) {
  CommonAdditionTips::ShowTips(tips, false);
}

void RealNameProgram::EventAdditon() {
  console::Info("EventAddition");
  RaiseIfHeard(ForbidPlayEvent());
}

void RealNameProgram::EventVerifyRealNameResult(const VerifyResult& /*result*/) {
  if (EasyRealNameAgent::CanPlayWithCADPA().Allowed) RaiseIfHeard(LoginOrvalEvent());
}

void RealNameProgram::EventRemindMinute(std::int32_t minute) {
  console::Info(text::Format("EventRemindMinute {0}", minute));
}

void RealNameProgram::EventAfterViewShow() { EasyRealNameAgent::PauseLogic(); }

void RealNameProgram::EventAfterViewHide() {
  const auto& scene = RealNameConfig::Config()->AdditionGotoSceneName;
  if (!scene || Engine::Current().SceneName() != *scene) EasyRealNameAgent::ResumeLogic();
}

void RealNameProgram::EnterPending() {
  if (PlayerBirthNameData::CanChangeRealName()) (void)EasyRealNameAgent::CanPlay();
}

void RealNameProgram::AfterVerifyRealNameResultEvent(const VerifyResult& result) {
  if (result.Success && PlayerBirthNameData::CanChangeRealName() && !EasyRealNameAgent::CanPlay().Allowed) {
    RaiseIfHeard(ForbidPlayEvent());
  }
}

void RealNameProgram::GetRealNameEvent(const GetRealNameOutcome& /*result*/) {}

}  // namespace Orvalis::RealName::Example
