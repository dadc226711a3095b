#include "orvalis/accounts/views/account_sdk_ui_facade.h"

#include "orvalis/accounts/internal/account_log.h"
#include "orvalis/accounts/password/account_sdk_controller.h"
#include "orvalis/accounts/state/account_state_manager.h"
#include "orvalis/accounts/state/sdk_events.h"
#include "orvalis/accounts/ui_hooks/cloud_save_ui_util.h"
#include "orvalis/accounts/ui_hooks/common_ui_util.h"
#include "orvalis/accounts/ui_hooks/view_events.h"
#include "orvalis/accounts/views/account_information_view.h"
#include "orvalis/accounts/views/cloud_save_info_view.h"
#include "orvalis/accounts/views/internal/change_views.h"
#include "orvalis/accounts/views/internal/login_views.h"
#include "orvalis/accounts/views/internal/phone_views.h"
#include "orvalis/accounts/views/internal/view_parts.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/common/localization/account_localization.h"
#include "orvalis/common/messenger/event_system.h"
#include "orvalis/common/storage/resources_helper.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/scene/template.h"

namespace Orvalis::Services::Accounts::Sdk::UI {
namespace {

using Utils::EventSystem;

constexpr std::string_view kCanvasName = "AccountsCanvas";
constexpr std::string_view kCanvasTemplate = "AccountSdkPrefabs/AccountsCanvas";
constexpr std::string_view kWindowTemplate = "AccountSdkPrefabs/LoginWindow";
constexpr float kBanToastSeconds = 2;

struct WindowSettings {
  bool AutoShowInfoBtn = true;
};

WindowSettings& Settings() { return Runtime::Current().Slot<WindowSettings>(); }

Handle<SceneObject> LoadTemplate(std::string_view path) {
  if (Handle<SceneObject> found = Utils::ResourcesHelper::Instance().Load<SceneObject>(path)) return found;
  throw KeyNotFoundError("There is no template \"" + std::string(path) + "\".");
}

/// A distribution shows the cloud-save button unless its rules say otherwise.
bool CloudInfoButtonAllowed() {
  const auto& rules = Distro().AdditionalRules;
  return !rules || rules->ShowCloudInfoButton;
}

bool Shows(const Component* view) { return view && view->IsActiveAndEnabled(); }

}  // namespace

Handle<SceneObject> AccountSdkUIFacade::GetCloudSaveCanvas() {
  if (const Handle<SceneObject> found = Engine::Current().Find(kCanvasName)) return found;
  const Handle<SceneObject> canvas =
      Instantiate(LoadTemplate(kCanvasTemplate), {}, [](SceneObject& node) { node.SetName(std::string(kCanvasName)); });
  canvas->KeepAcrossScenes();
  return canvas;
}

Handle<AccountSdkUIFacade> AccountSdkUIFacade::GetAccountSdkUIFacade() {
  if (const auto found = Engine::Current().FindComponent<AccountSdkUIFacade>(Inactive::Include)) return found;
  const Handle<SceneObject> window = Instantiate(LoadTemplate(kWindowTemplate), GetCloudSaveCanvas());
  return window->AddComponent<AccountSdkUIFacade>();
}

void AccountSdkUIFacade::HideCloudSave() {
  if (const Handle<BaseUIView> login = GetAccountSdkUIFacade()->GetLoginView()) login->HideView();
}

void AccountSdkUIFacade::SetAutoShowRightBottom(bool /*isAutoShow*/) { Settings().AutoShowInfoBtn = false; }

void AccountSdkUIFacade::InitView() {
  using View = AccountSdkUIFacade;
  static constexpr auto kParts =
      std::tuple{Part("CloudSaveInfoBtn", &View::cloudSaveInfoBtn_),
                 Part("AccountInformationBtn", &View::accountInformationBtn_),
                 Part("AccountLoginView", &View::accountLoginView_).Added(),
                 Part("PhoneRegisteView", &View::phoneRegisteView_).Added(),
                 Part("EmailLoginRegisteView", &View::emailLoginRegisteView_).Added(),
                 Part("ChangeEmailView", &View::changeEmailView_).Added(),
                 Part("AccountInformationView", &View::accountInformationView_).Added(),
                 Part("AccountChangePasswordView", &View::accountChangePasswordView_).Added(),
                 Part("CommonPhoneVerifyView", &View::commonPhoneVerifyView_).Added(),
                 Part("CloudSaveInfoView", &View::cloudSaveInfoView_).Added()};
  BindParts(*this, kParts);
  accountInformationView_->SetPhoneVerifyView(commonPhoneVerifyView_);
  canvasGroup_ = Object().GetOrAddComponent<ui::CanvasGroup>();

  const Handle self(this);
  cloudSaveInfoBtn_->Clicked += {self, &AccountSdkUIFacade::ClickInfoBtn};
  accountInformationBtn_->Clicked += {self, &AccountSdkUIFacade::ClickDataBtn};

  EventSystem::AddListener<>(NewUIEventEnum::CloseCloudSaveView, &AccountSdkUIFacade::HideCloudSave);
  EventSystem::AddListener<>(NewUIEventEnum::OpenPhoneRegisteView, {self, &AccountSdkUIFacade::OpenPhoneRegisteView});
  EventSystem::AddListener<std::string>(NewUIEventEnum::OpenChangeAccountPasswordView,
                                        {self, &AccountSdkUIFacade::OpenChangePasswordView});
  EventSystem::AddListener<std::string>(NewUIEventEnum::OpenLoginView, {self, &AccountSdkUIFacade::OpenLoginView});
  EventSystem::AddListener<>(NewUIEventEnum::CloseLoginView, {self, &AccountSdkUIFacade::CloseAccountLoginView});
  EventSystem::AddListener<>(NewUIEventEnum::OpenChangeEmailView, {self, &AccountSdkUIFacade::OpenChangeEmailView});
  EventSystem::AddListener<std::string>(NewUIEventEnum::AddUseAccount, {self, &AccountSdkUIFacade::AddUsedAccount});

  SdkEvents::LogoutAction() += {self, &AccountSdkUIFacade::LogOut};
  Utils::CommonUiUtil::FocusCheckAction() += {self, &AccountSdkUIFacade::FoucusAction};
  Utils::CloudSaveUiUtil::AddAccountViewAction() += {self, &AccountSdkUIFacade::AddUsedAccount};
  Utils::CloudSaveUiUtil::OpenBindPhoneViewAction() += {self, &AccountSdkUIFacade::OpenBindPhoneViewAction};
  Utils::CloudSaveUiUtil::OpenLoginViewAction() += {self, &AccountSdkUIFacade::OpenLoginViewAction};
  SdkEvents::LoginResultAction() += {self, &AccountSdkUIFacade::OnLoginResult};

  ShowCloudInfoBtnByRules();
  accountInformationBtn_->Object().SetActive(Settings().AutoShowInfoBtn);

  for (const Handle<BaseUIView>& view : Views()) {
    if (view) view->HideView();
  }
  BaseUIView::InitView();
}

void AccountSdkUIFacade::OnDestroy() {
  const Handle self(this);
  EventSystem::RemoveListener<>(NewUIEventEnum::CloseCloudSaveView, &AccountSdkUIFacade::HideCloudSave);
  EventSystem::RemoveListener<>(NewUIEventEnum::OpenPhoneRegisteView,
                                {self, &AccountSdkUIFacade::OpenPhoneRegisteView});
  EventSystem::RemoveListener<std::string>(NewUIEventEnum::OpenChangeAccountPasswordView,
                                           {self, &AccountSdkUIFacade::OpenChangePasswordView});
  EventSystem::RemoveListener<std::string>(NewUIEventEnum::OpenLoginView, {self, &AccountSdkUIFacade::OpenLoginView});
  EventSystem::RemoveListener<>(NewUIEventEnum::CloseLoginView, {self, &AccountSdkUIFacade::CloseAccountLoginView});
  EventSystem::RemoveListener<>(NewUIEventEnum::OpenChangeEmailView, {self, &AccountSdkUIFacade::OpenChangeEmailView});
  EventSystem::RemoveListener<std::string>(NewUIEventEnum::AddUseAccount, {self, &AccountSdkUIFacade::AddUsedAccount});

  SdkEvents::LogoutAction() -= {self, &AccountSdkUIFacade::LogOut};
  Utils::CommonUiUtil::FocusCheckAction() -= {self, &AccountSdkUIFacade::FoucusAction};
  Utils::CloudSaveUiUtil::AddAccountViewAction() -= {self, &AccountSdkUIFacade::AddUsedAccount};
  Utils::CloudSaveUiUtil::OpenBindPhoneViewAction() -= {self, &AccountSdkUIFacade::OpenBindPhoneViewAction};
  Utils::CloudSaveUiUtil::OpenLoginViewAction() -= {self, &AccountSdkUIFacade::OpenLoginViewAction};
  SdkEvents::LoginResultAction() -= {self, &AccountSdkUIFacade::OnLoginResult};

  // A view that shows takes its own subscriptions back as it goes.
  const auto tearDown = [](const auto& view) {
    if (view && !Shows(view.Get())) view->TearDown();
  };
  tearDown(commonPhoneVerifyView_);
  tearDown(accountLoginView_);
  tearDown(phoneRegisteView_);
  tearDown(emailLoginRegisteView_);
  tearDown(changeEmailView_);
  tearDown(accountChangePasswordView_);
  tearDown(cloudSaveInfoView_);
}

void AccountSdkUIFacade::ShowView(const Utils::UI::ViewArguments& /*objects*/) {
  canvasGroup_->SetAlpha(1);
  canvasGroup_->SetInteractable(true);
  canvasGroup_->SetBlocksHits(true);
  SetActive(true);
}

void AccountSdkUIFacade::HideView(const Utils::UI::ViewArguments& /*objects*/) {
  canvasGroup_->SetAlpha(0);
  canvasGroup_->SetInteractable(false);
  canvasGroup_->SetBlocksHits(false);
  SetActive(false);
}

void AccountSdkUIFacade::ShowPasswordLoginUI() {
  const SdkState& state = State();
  const bool loggedIn = state.Status == LoginStatus::LoggedIn;
  AccountLog::Info(std::string("InitChildView ") + (loggedIn ? "True" : "False"));
  const bool channelOnly = Manager().OnlyLoginByOAuth();
  if (channelOnly && !loggedIn) HideRightBottom();

  const Handle<BaseUIView> login = GetLoginView();
  const Handle<BaseUIView> other = login == Handle<BaseUIView>(accountLoginView_)
                                       ? Handle<BaseUIView>(emailLoginRegisteView_)
                                       : Handle<BaseUIView>(accountLoginView_);
  if (login) {
    if (loggedIn || channelOnly) {
      login->HideView();
    } else {
      login->ShowView();
    }
  }
  if (other) other->HideView();
  if (state.User.Banned) {
    const std::string text =
        Localize::Localization::Instance().GetErrorCodeLocalization(LegacyErrCode::Account_forbidden);
    Utils::CommonUiUtil::ShowMsg(AccountSdkController::ShowLoadingTransformParent(), text, kBanToastSeconds);
  }
}

Handle<Utils::UI::BaseUIView> AccountSdkUIFacade::GetLoginView() const {
  if (State().View.LoginPlaneType != LoginPlaneType::PhoneOrEmail) return emailLoginRegisteView_;
  return accountLoginView_;
}

Handle<Utils::UI::BaseUIView> AccountSdkUIFacade::GetRegisteView() const {
  if (State().View.RegisterPlaneType != RegisterPlaneType::Phone) return emailLoginRegisteView_;
  return phoneRegisteView_;
}

void AccountSdkUIFacade::ClickInfoBtn() {
  accountInformationView_->HideView();
  cloudSaveInfoView_->ShowView();
}

void AccountSdkUIFacade::ClickDataBtn() {
  cloudSaveInfoView_->HideView();
  accountInformationView_->ShowView();
}

void AccountSdkUIFacade::HideRightBottom() {
  cloudSaveInfoBtn_->Object().SetActive(false);
  accountInformationBtn_->Object().SetActive(false);
}

void AccountSdkUIFacade::ShowRightBottom() {
  ShowCloudInfoBtnByRules();
  accountInformationBtn_->Object().SetActive(true);
}

void AccountSdkUIFacade::ShowCloudInfoBtnByRules() { cloudSaveInfoBtn_->Object().SetActive(CloudInfoButtonAllowed()); }

bool AccountSdkUIFacade::GetAccountisActiveAndEnabled(bool isIgnorerightbottombtn) const {
  for (const Handle<BaseUIView>& view : Views()) {
    if (Shows(view.Get())) return true;
  }
  if (isIgnorerightbottombtn) return false;
  return cloudSaveInfoBtn_->Object().IsActive() || accountInformationBtn_->Object().IsActive();
}

void AccountSdkUIFacade::OpenPhoneRegisteView() { phoneRegisteView_->ShowView(); }

void AccountSdkUIFacade::OpenChangePasswordView(const std::string& account) {
  accountChangePasswordView_->ShowView({account});
}

void AccountSdkUIFacade::OpenLoginView(const std::string& account) {
  const Handle<BaseUIView> login = GetLoginView();
  if (!login) return;
  login->ShowView();
  if (!account.empty()) SetAccount(account);
}

void AccountSdkUIFacade::CloseAccountLoginView() {
  if (const Handle<BaseUIView> login = GetLoginView()) login->HideView();
}

void AccountSdkUIFacade::OpenChangeEmailView() { changeEmailView_->ShowView(); }

void AccountSdkUIFacade::AddUsedAccount(const std::string& account) {
  const Handle<BaseUIView> login = GetLoginView();
  if (auto* phoneOrEmail = dynamic_cast<AccountLoginView*>(login.Get())) return phoneOrEmail->AddUsedAccounts(account);
  if (auto* email = dynamic_cast<EmailLoginRegisteView*>(login.Get())) email->AddUsedAccounts(account);
}

void AccountSdkUIFacade::SetAccount(const std::string& account) {
  const Handle<BaseUIView> login = GetLoginView();
  if (auto* phoneOrEmail = dynamic_cast<AccountLoginView*>(login.Get())) return phoneOrEmail->SetAccount(account);
  if (auto* email = dynamic_cast<EmailLoginRegisteView*>(login.Get())) email->SetAccount(account);
}

void AccountSdkUIFacade::OpenLoginViewAction() {
  if (const Handle<BaseUIView> login = GetLoginView()) login->ShowView();
}

void AccountSdkUIFacade::OpenBindPhoneViewAction(const std::function<void()>& callback) {
  accountInformationView_->ClickBindPhoneBtn();
  accountInformationView_->SetHideBindPhoneCallback(callback);
}

void AccountSdkUIFacade::LogOut(bool logoutSuccess) {
  if (!logoutSuccess) return;
  phoneRegisteView_->HideView();
  if (Manager().OnlyLoginByOAuth()) HideView();
}

void AccountSdkUIFacade::OnLoginResult(const AccountGenericResult& result) {
  AccountLog::Info(std::string("OnLoginResult ") + (result.IsOk() ? "True" : "False"));
}

void AccountSdkUIFacade::FoucusAction(const std::function<void()>& action) {
  if (action) focusActionList_.push_back(action);
}

std::vector<Handle<Utils::UI::BaseUIView>> AccountSdkUIFacade::Views() const {
  return {accountLoginView_,       phoneRegisteView_,          changeEmailView_,       emailLoginRegisteView_,
          accountInformationView_, accountChangePasswordView_, commonPhoneVerifyView_, cloudSaveInfoView_};
}

void AccountSdkUIFacade::OnFocus(bool focused) {
  if (!focused) return;
  // What the actions queue now waits for the next regain.
  for (const std::function<void()>& action : std::exchange(focusActionList_, {})) action();
}

}  // namespace Orvalis::Services::Accounts::Sdk::UI
