// What a game calls of the account module: the facade that logs players in and out, the account state and its events,
// the password accounts, the hooks that the game fills or raises, and the few handles on the login window's views.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "names.h"
#include "orvalis/accounts/password/account_sdk_controller.h"
#include "orvalis/accounts/password/password_auth_service.h"
#include "orvalis/accounts/sdk/account_sdk.h"
#include "orvalis/accounts/sdk/account_sdk_config.h"
#include "orvalis/accounts/state/account_state_manager.h"
#include "orvalis/accounts/state/records.h"
#include "orvalis/accounts/state/results.h"
#include "orvalis/accounts/state/sdk_events.h"
#include "orvalis/accounts/ui_hooks/cloud_save_ui_util.h"
#include "orvalis/accounts/ui_hooks/common_ui_util.h"
#include "orvalis/accounts/ui_hooks/notices.h"
#include "orvalis/accounts/ui_hooks/view_events.h"
#include "orvalis/accounts/views/account_dropdown.h"
#include "orvalis/accounts/views/account_information_view.h"
#include "orvalis/accounts/views/account_sdk_ui_facade.h"
#include "orvalis/accounts/views/cloud_save_info_view.h"

namespace {

// A constructor has no address; a function that would call it makes the link find it.
template <class T, class... Args>
constexpr auto Builds = +[](Args... args) { return std::make_unique<T>(std::move(args)...); };

}  // namespace

int main() {
  using namespace Orvalis::Services::Accounts;
  using Orvalis::Observable;
  namespace Common = Orvalis::Common;
  using Sdk::AccountStateManager;
  using Sdk::SdkEvents;
  using Logins = Observable<LoginGenericResult>;
  using Orvalis::Services::UserAuthService::LoginReply;

  // The account records, the results of every login-like operation and the payloads of the account events.
  names::Types<Sdk::User, Sdk::Session, Sdk::SdkState, Sdk::SdkLoginView, Sdk::GrantInfo, Sdk::LoginStatus,
               Sdk::LoginPlaneType, Sdk::RegisterPlaneType, Sdk::AccountSuccessResult, Sdk::AccountFailResult,
               Sdk::AccountGenericResult, LoginErrorCode, AccountSdk::LoginErrorCode, LoginGenericResult,
               AccountSdk::BindGenericResult, AccountSdk::InspectGenericResult, AccountSdk::AgentLoginResult>();

  // The one account state, and what the distribution allows.
  names::Types<AccountStateManager, Sdk::APIsClient>();
  names::Names(
      &AccountStateManager::Instance, &AccountStateManager::State, &AccountStateManager::Events,
      &AccountStateManager::Client, &AccountStateManager::HasLoggedIn,
      static_cast<void (AccountStateManager::*)(const LoginReply&, const Sdk::GrantInfo&)>(&AccountStateManager::Login),
      static_cast<void (AccountStateManager::*)(UniversalSdkType, const LoginReply&)>(&AccountStateManager::Login),
      &AccountStateManager::Logout, &AccountStateManager::ExternalLogout, &AccountStateManager::Renew,
      &AccountStateManager::AcceptLoginType, &AccountStateManager::AcceptRegisterType,
      &AccountStateManager::OnlyLoginByOAuth, &AccountStateManager::MatchAccountTypeByAccount);

  // What the game hears of the account, what it raises, and what it answers.
  names::Types<SdkEvents, SdkEvents::ResultEvent, SdkEvents::BindHandler>();
  names::Names(&SdkEvents::LoginResultAction, &SdkEvents::LoginResultForRealName, &SdkEvents::SignUpResultAction,
               &SdkEvents::RenewResultAction, &SdkEvents::LogoutAction, &SdkEvents::OnAccountChange,
               &SdkEvents::OnLoginResultAction, &SdkEvents::OnLoginResultForRealName, &SdkEvents::OnSignUpResultAction,
               &SdkEvents::OnRenewResultAction, &SdkEvents::OnLogoutAction, &SdkEvents::OnAccountChanged,
               &SdkEvents::OnInitialized, &SdkEvents::OnShowPrivacyPolicy, &SdkEvents::OnClickBindApple,
               &SdkEvents::OnClickBindGoogle, &SdkEvents::OnBindPhone, &SdkEvents::OnBindEmail,
               &SdkEvents::OnDisAgreePrivacy, &SdkEvents::Initialized, &SdkEvents::ShowPrivacyPolicy,
               &SdkEvents::ClickBindApple, &SdkEvents::ClickBindGoogle, &SdkEvents::BindPhone, &SdkEvents::BindEmail,
               &SdkEvents::DisAgreePrivacy, &SdkEvents::OnGetLocalDeviceId, &SdkEvents::OnGetLocalDataId,
               &SdkEvents::OnGetLegencyAvailable, &SdkEvents::GetLocalDeviceId, &SdkEvents::GetLocalDataId,
               &SdkEvents::GetLegencyAvailable);

  // Starting the module on the core, with the distribution's account rules adjusted first.
  names::Types<AccountSdkConfig, AccountSdkConfigBuilder, AccountSdk>();
  names::Names(Builds<AccountSdkConfigBuilder, std::shared_ptr<CoreKit::Config::GameConfig>>,
               &AccountSdkConfigBuilder::UsePasswordAuthAccountType,
               &AccountSdkConfigBuilder::DisableProfileFieldByPasswordAccountType,
               &AccountSdkConfigBuilder::UseComplexPasswordCheck, &AccountSdkConfigBuilder::Build,
               &AccountSdkConfigBuilder::Config, &AccountSdk::Bootstrap, &AccountSdk::Root, &AccountSdk::StateManager,
               &AccountSdk::SwitchLanguage);

  // The login window, through the facade.
  names::Names(&AccountSdk::ShowUiView, &AccountSdk::HideUiView, &AccountSdk::ShowAccountData,
               &AccountSdk::ShowCloudSaveInfo, &AccountSdk::ShowCloudInfo, &AccountSdk::SetCanvasSortingOrder,
               &AccountSdk::HideUIRightBottom, &AccountSdk::ShowUIRightBottom, &AccountSdk::ShowAccountInformationBtn,
               &AccountSdk::HideAccountInformationBtn, &AccountSdk::ShowMsg);

  // Logging in, and what a channel's agent answers.
  names::Types<AccountSdk::LoginOptions, AccountSdk::AgentLoginResponse, AccountSdk::NativeClientException>();
  names::Names(static_cast<Logins (AccountSdk::*)()>(&AccountSdk::Login),
               static_cast<Logins (AccountSdk::*)(UniversalSdkType)>(&AccountSdk::Login),
               static_cast<Logins (AccountSdk::*)(UniversalSdkType, std::string)>(&AccountSdk::Login),
               static_cast<Logins (AccountSdk::*)(UniversalSdkType, bool)>(&AccountSdk::Login),
               static_cast<Logins (AccountSdk::*)(AccountSdk::LoginOptions)>(&AccountSdk::Login));

  // The session: renewal, the profile and logging out.
  names::Types<AccountSdk::GetUserProfileMode>();
  names::Names(&AccountSdk::HasSession, static_cast<Logins (AccountSdk::*)()>(&AccountSdk::Renew),
               static_cast<Logins (AccountSdk::*)(UniversalSdkType)>(&AccountSdk::Renew), &AccountSdk::GetUserProfile,
               &AccountSdk::GetUserInfo, &AccountSdk::Logout);

  // Google and Apple identities, and the account web pages.
  names::Types<AccountSdk::BindErrorKind>();
  names::Names(&AccountSdk::Bind, &AccountSdk::Inspect, &AccountSdk::BindPhone, &AccountSdk::BindEmail,
               &AccountSdk::LogOff, &AccountSdk::GetLogOffURL);

  // The server operations of password accounts, each ending in an outcome for the player.
  names::Types<PasswordAuthService, Outcome>();
  names::Names(&PasswordAuthService::Instance, &PasswordAuthService::ShowLoadingTransformParent,
               &PasswordAuthService::SetShowLoadingTransformParent, &PasswordAuthService::ShowLoadingCloudSaveParent,
               &PasswordAuthService::SetShowLoadingCloudSaveParent, &PasswordAuthService::BaseLogin,
               &PasswordAuthService::Logout, &PasswordAuthService::BaseRegister, &PasswordAuthService::RegisterByEmail,
               &PasswordAuthService::RegisterByPhone, &PasswordAuthService::SendSmsCode,
               &PasswordAuthService::SendEmailVerificationCode, &PasswordAuthService::VerifySmsCode,
               &PasswordAuthService::ResetPasswordByEmail, &PasswordAuthService::ResetPasswordByPhone,
               &PasswordAuthService::BaseChangeAccount, &PasswordAuthService::EmailAccountBindPhone,
               &Outcome::ToString);

  // The password accounts' front, with its input checks: signing in and out, registration and codes.
  names::Types<AccountSdkController, AccountSdkController::DataType, AccountCheck, Common::PasswordCheck>();
  names::Names(
      &AccountSdkController::ShowLoadingTransformParent, &AccountSdkController::SetShowLoadingTransformParent,
      &AccountSdkController::ShowLoadingCloudSaveParent, &AccountSdkController::SetShowLoadingCloudSaveParent,
      &AccountSdkController::CheckAccountValid, &AccountSdkController::CheckLoginPasswordValid,
      &AccountSdkController::EmailOrPhoneLogin, &AccountSdkController::DefaultLogin, &AccountSdkController::BaseLogin,
      &AccountSdkController::LogoutAll, &AccountSdkController::ExternalLogout, &AccountSdkController::CommonRegiste,
      &AccountSdkController::EmailRegiste, &AccountSdkController::PhoneRegiste, &AccountSdkController::BaseRegeiste,
      &AccountSdkController::ChannelUidRegiste, &AccountSdkController::UnbindMac, &AccountSdkController::SendSmsCode,
      &AccountSdkController::SendEmailCode, &AccountSdkController::VerifySmsCode);

  // ... and new passwords, phone numbers and addresses.
  names::Names(&AccountSdkController::CommonChangePassword, &AccountSdkController::EmailChangePassword,
               &AccountSdkController::PhoneChangePassword, &AccountSdkController::BaseChangePassword,
               &AccountSdkController::EmailAccountBindPhone, &AccountSdkController::CommonChangeAccount,
               &AccountSdkController::EmailChangeAccount, &AccountSdkController::PhoneChangeAccount,
               &AccountSdkController::BaseChangeAccount);

  // The window hooks of the account logic, which the game may fill and raise.
  {
    using Utils::CommonUiUtil;
    using Window = CommonUiUtil::Owner;
    using Texts = const std::string&;
    names::Types<CommonUiUtil, CommonUiUtil::DialogOption, CommonUiUtil::Button, CommonUiUtil::NewDialogEvent>();
    names::Names(
        &CommonUiUtil::OpenUrlAction, &CommonUiUtil::ApplicationQuit, &CommonUiUtil::OpenScene,
        &CommonUiUtil::AddFocusCheckAction, &CommonUiUtil::OnApplicationQuit, &CommonUiUtil::OnOpenScene,
        &CommonUiUtil::ShowLoadingAction, &CommonUiUtil::HideLoadingAction, &CommonUiUtil::ShowDialogAction,
        &CommonUiUtil::ShowNewDialogAction, &CommonUiUtil::ShowMsgAction, &CommonUiUtil::WaitSmsTextAction,
        &CommonUiUtil::FocusCheckAction, &CommonUiUtil::ShowLoadingWindow, &CommonUiUtil::HideLoadingWindow,
        &CommonUiUtil::SetWaitSmsText, &CommonUiUtil::OpenUlr, &CommonUiUtil::ShowMsg,
        static_cast<void (*)(const Window&, Texts, Texts, const CommonUiUtil::Action&, const CommonUiUtil::Action&,
                             CommonUiUtil::DialogOption)>(&CommonUiUtil::ShowDialogWindow),
        static_cast<void (*)(const Window&, Texts, Texts, const CommonUiUtil::Button&, const CommonUiUtil::Button&,
                             CommonUiUtil::DialogOption)>(&CommonUiUtil::ShowDialogWindow),
        static_cast<void (*)(const Window&, Texts, Texts, const CommonUiUtil::Button&, const CommonUiUtil::Button&)>(
            &CommonUiUtil::ShowDialogWindow));
  }

  // The requests that only the login window and its views serve, two of them the game's to raise.
  {
    using Utils::CloudSaveUiUtil;
    names::Types<CloudSaveUiUtil>();
    names::Names(&CloudSaveUiUtil::OnAddAccountViewAction, &CloudSaveUiUtil::OnOpenLoginViewAction,
                 &CloudSaveUiUtil::AddAccountViewAction, &CloudSaveUiUtil::OpenBindPhoneViewAction,
                 &CloudSaveUiUtil::SetRegisteViewAccountAction, &CloudSaveUiUtil::OpenLoginViewAction,
                 &CloudSaveUiUtil::PasswordDiffAction, &CloudSaveUiUtil::AddLocalizeAction,
                 &CloudSaveUiUtil::OnOpenBindPhoneViewAction, &CloudSaveUiUtil::OnSetRegisteViewAccountAction,
                 &CloudSaveUiUtil::OnPasswordDiffAction, &CloudSaveUiUtil::AddLocalize,
                 &CloudSaveUiUtil::ShowIntervalBtnText, &CloudSaveUiUtil::IntervalBtnText);
  }

  // The login window and its views: what the game may ask and change of them, and how the views switch each other.
  {
    using namespace Sdk::UI;
    names::Types<NewUIEventEnum, AccountSdkUIFacade, AccountDropdown, AccountInformationView,
                 AccountInformationView::FixHook, CloudSaveInfoView>();
    names::Names(&AccountSdkUIFacade::GetAccountSdkUIFacade, &AccountSdkUIFacade::SetAutoShowRightBottom,
                 &AccountSdkUIFacade::GetRegisteView, &AccountSdkUIFacade::GetAccountisActiveAndEnabled,
                 &AccountDropdown::RemoveAccount, &AccountInformationView::FixDataString,
                 &AccountInformationView::FixData, &CloudSaveInfoView::CloudSaveWebUrl);
  }

  return names::Report("accounts");
}
