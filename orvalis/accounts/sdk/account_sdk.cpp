#include "orvalis/accounts/sdk/account_sdk.h"

#include <any>
#include <span>
#include <string_view>
#include <utility>

#include "orvalis/accounts/internal/account_log.h"
#include "orvalis/accounts/login/internal/channel_logout.h"
#include "orvalis/accounts/login/internal/user_auth_extensions.h"
#include "orvalis/accounts/password/account_sdk_controller.h"
#include "orvalis/accounts/ui_hooks/account_views.h"
#include "orvalis/common/localization/account_localization.h"
#include "orvalis/common/storage/resources_helper.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/localization/terms.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/view_kit/views/kits.h"
#include "orvalis/view_kit/views/templates.h"

// The bootstrap, the window's pass-throughs, and what the channel reports of its own accord.
namespace Orvalis::Services::Accounts {
namespace {

using Sdk::AccountStateManager;
using Utils::CommonUiUtil;

constexpr float kToastSeconds = 4;

AccountViews::Parent ParentOf(const CommonUiUtil::Owner& owner) {
  const auto* parent = std::any_cast<Handle<SceneObject>>(&owner);
  return parent ? *parent : AccountViews::Parent();
}

// Plain functions, so that a second bootstrap can take out what the first one added.

void ShowLoading(const CommonUiUtil::Owner& owner, float seconds, const std::string& /*extra*/) {
  AccountViews::Current().ShowLoadingWindow(ParentOf(owner), seconds);
}

void HideLoading(const CommonUiUtil::Owner& owner) { AccountViews::Current().HideLoadingWindow(ParentOf(owner)); }

void ShowDialog(const CommonUiUtil::Owner& owner, const std::string& title, const std::string& content,
                const CommonUiUtil::Action& agree, const CommonUiUtil::Action& disagree,
                CommonUiUtil::DialogOption option) {
  AccountViews::Current().ShowDialog(ParentOf(owner), title, content, agree, disagree, option);
}

void ShowLabelledDialog(const CommonUiUtil::Owner& owner, const std::string& title, const std::string& content,
                        const CommonUiUtil::Button& agree, const CommonUiUtil::Button& disagree) {
  AccountViews::Current().ShowLabelledDialog(ParentOf(owner), title, content, agree, disagree);
}

void ShowToast(const CommonUiUtil::Owner& owner, const std::string& text, float seconds) {
  AccountViews::Current().ShowToast(ParentOf(owner), text, seconds);
}

void FillWindowHooks() {
  const auto replace = [](auto& hook, auto handler) {
    hook -= handler;
    hook += handler;
  };
  replace(CommonUiUtil::ShowLoadingAction(), &ShowLoading);
  replace(CommonUiUtil::HideLoadingAction(), &HideLoading);
  replace(CommonUiUtil::ShowDialogAction(), &ShowDialog);
  replace(CommonUiUtil::ShowNewDialogAction(), &ShowLabelledDialog);
  replace(CommonUiUtil::ShowMsgAction(), &ShowToast);
}

CoreKit::SdkCallback& Channel(const Core::OrvalisServiceCore& core) { return core.AgentAdaptor().AgentHub->Callback(); }

/// The player refused the privacy terms in the channel's window, so the game ends, and no session may outlast it.
void OnDisAgreePrivacy(const std::string& extra) {
  AccountSdkController::LogoutAll();
  // A channel's agent answers later, and a session restored without a renewal counts as none for `LogoutAll`.
  AccountStateManager& manager = AccountStateManager::Instance();
  if (manager.CachedSession() || !manager.State->Session.Token.empty()) manager.ExternalLogout();
  Sdk::SdkEvents::DisAgreePrivacy(extra);
  Engine::Current().RequestQuit();
}

Task<> SwitchUser(std::string credential) {
  const std::shared_ptr<AccountStateManager> manager = AccountStateManager::Instance().shared_from_this();
  const LoginGenericResult result =
      co_await UserAuthExtensions::LoginByCredential(manager->Client.UserAuth, UniversalSdkType::Game4399, credential);
  if (!result.IsOk()) {
    const UniversalSdkType kind = manager->State->Session.LoginBy;
    manager->ExternalLogout();
    // The session has ended without the logout event, so the agent's answer must not raise it either.
    ChannelLogout::StopListening();
    if (const auto agent = manager->Core->AgentAdaptor().AgentHub->GetAccountAgent(kind)) agent->callLogout("");
    constexpr Phrase kSwitchFailed{"account/switch_user_failed", "切换账号失败"};
    CommonUiUtil::ShowMsg(WindowParents::Instance().Transform, kSwitchFailed.Text(), kToastSeconds);
  }
  Sdk::SdkEvents::OnAccountChanged(result);
}

void OnSwitchUser(const std::string& credential, const CoreKit::SdkCallback::Source& /*agent*/) {
  SwitchUser(credential).Forget();
}

}  // namespace

AccountSdk::NativeClientException::NativeClientException(std::string errorCode, std::string reason)
    : Error("The channel's agent refused: " + errorCode), ErrorCode(std::move(errorCode)), Reason(std::move(reason)) {}

std::shared_ptr<AccountSdk> AccountSdk::Bootstrap(AccountSdkConfig config) {
  if (!config.Core || !config.Config) throw ArgumentError("The account SDK needs a service core and a configuration.");
  Localize::Localization::Instance().Inject(std::make_shared<Localize::ConcreteLocalization>());
  const auto resources = std::make_shared<Utils::ConcreteResources>();
  Utils::ResourcesHelper::Instance().Inject(resources);
  // The kit's loading window, dialog and toast are the module's resources too.
  view_kit::KitTemplates<view_kit::AccountKit>::SetLoader(
      [resources](std::string_view path, std::span<const char* const> suffixes) {
        return resources->Load(path, suffixes);
      });

  const std::shared_ptr<AccountSdk> sdk(new AccountSdk(config.Core));
  sdk->SwitchLanguage(config.Core->Context().GameLang());
  AccountViews::Current().InstallTextLocalizer();

  auto manager = std::make_shared<AccountStateManager>(config.Core, config.Config);
  AccountStateManager::SetInstance(manager);
  Sdk::SdkEvents::Initialized();
  sdk->stateManager_ = std::move(manager);
  sdk->isInit_ = true;

  CoreKit::SdkCallback& channel = Channel(*config.Core);
  channel.onDisAgreePrivacy -= &OnDisAgreePrivacy;
  channel.onDisAgreePrivacy += &OnDisAgreePrivacy;

  AccountViews::Current().Canvas();
  return sdk;
}

AccountSdk::AccountSdk(std::shared_ptr<Core::OrvalisServiceCore> core) : core_(std::move(core)) {
  root_ = AccountViews::Current().Canvas();
  AccountSdkController::SetShowLoadingTransformParent(root_);
  AccountSdkController::SetShowLoadingCloudSaveParent(root_);
  FillWindowHooks();

  CoreKit::SdkCallback& channel = Channel(*core_);
  channel.onSwitchUser -= &OnSwitchUser;
  channel.onSwitchUser += &OnSwitchUser;
}

void AccountSdk::SwitchLanguage(std::string language) {
  if (language == "ChineseSimplified") language = "Chinese";
  // First, so that a language that the requests refuse changes nothing.
  if (stateManager_) core_->Context().SetGameLang(language);
  Localize::Localization& localization = Localize::Localization::Instance();
  localization.SetCurrentLanguage(terms::HasLanguage(language) ? language : device::SystemLanguage());
}

// The login window.

AccountSdk& AccountSdk::ShowUiView() {
  AccountViews::Current().SetWindowShown(true);
  return *this;
}

AccountSdk& AccountSdk::HideUiView() {
  AccountViews::Current().SetWindowShown(false);
  return *this;
}

AccountSdk& AccountSdk::ShowAccountData() {
  AccountViews::Current().ShowAccountData();
  return *this;
}

AccountSdk& AccountSdk::ShowCloudSaveInfo() {
  AccountViews::Current().ShowCloudSaveInfo();
  return *this;
}

AccountSdk& AccountSdk::SetCanvasSortingOrder(std::int32_t order) {
  AccountViews::Current().SetCanvasSortingOrder(order);
  return *this;
}

void AccountSdk::HideUIRightBottom() { AccountViews::Current().SetRightBottomShown(false); }
void AccountSdk::ShowUIRightBottom() { AccountViews::Current().SetRightBottomShown(true); }

AccountSdk& AccountSdk::ShowAccountInformationBtn() {
  AccountViews::Current().SetAccountInformationBtnShown(true);
  return *this;
}

AccountSdk& AccountSdk::HideAccountInformationBtn() {
  AccountViews::Current().SetAccountInformationBtnShown(false);
  return *this;
}

void AccountSdk::ShowMsg(const std::string& text) { CommonUiUtil::ShowMsg(root_, text, kToastSeconds); }

// Logging out.

void AccountSdk::Logout(std::function<void()> onLogout, bool isNeedWarning) {
  const auto logout = [onLogout = std::move(onLogout)] {
    AccountSdkController::LogoutAll();
    if (onLogout) onLogout();
  };
  if (!isNeedWarning) return logout();

  constexpr Phrase kConfirmLogout{"cloudsave/confirm_logout", "确定退出登录？"};
  CommonUiUtil::ShowDialogWindow(root_, phrases::kWarning.Text(), kConfirmLogout.Text(),
                                 CommonUiUtil::Button{phrases::kConfirm.Text(), logout},
                                 CommonUiUtil::Button{phrases::kCancel.Text()});
}

}  // namespace Orvalis::Services::Accounts
