#include "orvalis/accounts/views/internal/login_views.h"

#include <utility>

#include "orvalis/accounts/password/account_sdk_controller.h"
#include "orvalis/accounts/state/sdk_events.h"
#include "orvalis/accounts/ui_hooks/cloud_save_ui_util.h"
#include "orvalis/accounts/ui_hooks/view_events.h"
#include "orvalis/accounts/views/account_dropdown.h"
#include "orvalis/accounts/views/internal/shake.h"
#include "orvalis/accounts/views/internal/view_parts.h"
#include "orvalis/common/messenger/event_system.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/service_core/service_core.h"

namespace Orvalis::Services::Accounts::Sdk::UI {
namespace {

constexpr float kClosedToastSeconds = 2;

/// A login with what the player typed last time, when nobody is logged in and the game has stored both.
void LoginWithStoredAccount() {
  if (Manager().HasLoggedIn()) return;
  const Core::SdkCache& cache = Manager().Core->Cache();
  if (cache.LastLoginSuccessAccount().empty() || cache.LastLoginSuccessPassword().empty()) return;
  AccountSdkController::DefaultLogin().Forget();
}

bool ChannelOnlyAndSignedOut() { return Manager().OnlyLoginByOAuth() && !Manager().HasLoggedIn(); }

/// Of the icon's pictures, the one of the kind of account that the field holds: a phone number, an e-mail address, or
/// not yet either.
void ShowKindOf(const Handle<ui::Image>& icon, std::string_view account) {
  if (!icon) return;
  const UniversalSdkType kind = AccountStateManager::MatchAccountTypeByAccount(account);
  const SceneObject& pictures = icon->Object();
  SetShown(pictures.Find("Phone"), kind == UniversalSdkType::Phone);
  SetShown(pictures.Find("Mail"), kind == UniversalSdkType::Email);
  SetShown(pictures.Find("Anyone"), kind != UniversalSdkType::Phone && kind != UniversalSdkType::Email);
}

}  // namespace

// The view for phones and e-mails.

void AccountLoginView::InitView() {
  using View = AccountLoginView;
  static constexpr auto kParts =
      std::tuple{Part("AccountLoginContent", &View::content_),
                 Part("AccountLoginContent/AccountContent/AccountInputField", &View::accountInputField_),
                 Part("AccountLoginContent/AccountContent/AccountDropdown", &View::accountDropdown_).Added(),
                 Part("AccountLoginContent/PasswordContent/PasswordInputField", &View::passwordInputField_),
                 Part("AccountLoginContent/PasswordContent/PasswordSeeBtn", &View::passwordSeeBtn_),
                 Part("AccountLoginContent/PasswordContent/PasswordNotSeeBtn", &View::passwordNotSeeBtn_),
                 Part("AccountLoginContent/LoginBtn", &View::loginBtn_),
                 Part("AccountLoginContent/SundryContent/GotoPhoneRegisteViewBtn", &View::gotoPhoneRegisteViewBtn_),
                 Part("AccountLoginContent/SundryContent/GotoChangePasswordViewBtn", &View::gotoChangePasswordViewBtn_),
                 Part("Title/ExitBtn", &View::exitBtn_),
                 Part("AccountLoginContent/AccountContent/AccountInputField/Image", &View::phoneOrEmailLoginSprite_),
                 Part("AccountLoginContent/AccountContent/AccountInputField/PhoneOnlyImage", &View::phoneLoginSprite_),
                 Part("AccountLoginContent/PrivacyTog", &View::privacyPolicyToggle_),
                 Part("AccountLoginContent/PrivacyTog/Button", &View::showPrivacyPolicyButton_)};
  BindParts(*this, kParts);
  const SceneObject& root = Object();

  accountDropdown_->TargetInputField = accountInputField_;
  accountDropdown_->OnValueChange += [field = accountInputField_](const std::string& account) {
    if (field) field->SetText(account);
  };
  accountInputField_->Changed +=
      [icon = phoneOrEmailLoginSprite_](const std::string& account) { ShowKindOf(icon, account); };
  ShowKindOf(phoneOrEmailLoginSprite_, accountInputField_->GetText());

  if (!State().View.Closable) exitBtn_->Object().SetActive(false);
  const bool email = Manager().AcceptLoginType(UniversalSdkType::Email);
  SetShown(phoneLoginSprite_.Get(), !email);
  SetShown(phoneOrEmailLoginSprite_.Get(), email);

  const Handle self(this);
  showPrivacyPolicyButton_->Clicked += [] { SdkEvents::ShowPrivacyPolicy(); };
  privacyPolicyToggle_->Changed += [self](bool on) {
    if (self) HideRedFrameWhenOn(self->content_, on);
  };
  loginBtn_->Clicked += {self, &AccountLoginView::ClickLoginBtn};
  gotoPhoneRegisteViewBtn_->Clicked += {self, &AccountLoginView::ClickGotoPhoneRegisteViewBtn};
  gotoChangePasswordViewBtn_->Clicked += {self, &AccountLoginView::ClickGotoChangePasswordViewBtn};
  exitBtn_->Clicked += [] { Utils::EventSystem::Broadcast(NewUIEventEnum::CloseLoginView); };
  SetBackButton(exitBtn_);
  passwordSeeBtn_->Clicked += [self] {
    if (self) self->MaskPassword(true);
  };
  passwordNotSeeBtn_->Clicked += [self] {
    if (self) self->MaskPassword(false);
  };

  Localize(root, "Title/Text", "cloudsave/account_login");
  const bool phoneReg = Manager().AcceptRegisterType(UniversalSdkType::Phone);
  const bool emailReg = Manager().AcceptRegisterType(UniversalSdkType::Email);
  if (phoneReg && emailReg) {
    LocalizePlaceholder(accountInputField_, "cloudsave/cell_number_or_email");
  } else if (phoneReg) {
    LocalizePlaceholder(accountInputField_, "cloudsave/cell_number");
  } else if (emailReg) {
    LocalizePlaceholder(accountInputField_, "cloudsave/email");
  }
  LocalizePlaceholder(passwordInputField_, "cloudsave/enter_password");
  LocalizeCaption(loginBtn_, "cloudsave/login");
  LocalizeCaption(gotoPhoneRegisteViewBtn_, "cloudsave/cell_number_fast_registe");
  LocalizeCaption(gotoChangePasswordViewBtn_, "cloudsave/forget_password");
  BaseUIView::InitView();
}

void AccountLoginView::ShowView(const Utils::UI::ViewArguments& objects) {
  BaseUIView::ShowView(objects);
  Redraw(accountInputField_);
  Redraw(passwordInputField_);
  const bool reset = PasswordResetOffered();
  SetShown(gotoChangePasswordViewBtn_.Get(), reset);
  console::Info(std::string("set GotoChangePasswordViewBtn status: ") + (reset ? "True" : "False"));
  SetShown(privacyPolicyToggle_.Get(), PrivacyConsentRequired());
  if (ChannelOnlyAndSignedOut()) BaseUIView::HideView();
  if (accountInputField_->GetText().empty()) accountDropdown_->InvokeFirstValue();
  privacyPolicyToggle_->SetOn(false);
  bShake_ = false;
  LoginWithStoredAccount();
}

void AccountLoginView::HideView(const Utils::UI::ViewArguments& objects) {
  BaseUIView::HideView(objects);
  passwordInputField_->SetText("");
  MaskPassword(true);
}

void AccountLoginView::SetAccount(const std::string& account) { accountInputField_->SetText(account); }

void AccountLoginView::AddUsedAccounts(const std::string& account) { accountDropdown_->AddAccounts(account); }

void AccountLoginView::TearDown() {
  if (accountDropdown_ && !accountDropdown_->IsActiveAndEnabled()) accountDropdown_->TearDown();
}

void AccountLoginView::ClickLoginBtn() {
  if (PrivacyConsentRequired() && !privacyPolicyToggle_->IsOn()) {
    StartRoutine(TwinkleRedStroke(content_, content_, privacyPolicyToggle_, &bShake_));
    return;
  }
  Login(this, accountInputField_->GetText(), passwordInputField_->GetText()).Forget();
}

Task<> AccountLoginView::Login(Handle<AccountLoginView> self, std::string account, std::string password) {
  const Outcome outcome = co_await AccountSdkController::EmailOrPhoneLogin(std::move(account), std::move(password));
  if (outcome.Ok && self) self->HideView();
  console::Info("Login result is " + outcome.ToString());
}

void AccountLoginView::ClickGotoPhoneRegisteViewBtn() {
  if (const std::optional<std::string> closed = RegistrationClosed()) return ToastMessage(*closed, kClosedToastSeconds);
  HideView();
  Utils::EventSystem::Broadcast(NewUIEventEnum::OpenPhoneRegisteView);
}

void AccountLoginView::ClickGotoChangePasswordViewBtn() {
  const std::string account = accountInputField_->GetText();
  HideView();
  Utils::EventSystem::Broadcast(NewUIEventEnum::OpenChangeAccountPasswordView, account);
}

void AccountLoginView::MaskPassword(bool masked) {
  MaskField(passwordInputField_, masked);
  ShowSeeButtons(passwordSeeBtn_, passwordNotSeeBtn_, masked);
}

// The view for e-mails alone.

void EmailLoginRegisteView::InitView() {
  using View = EmailLoginRegisteView;
  static constexpr auto kParts = std::tuple{
      Part("Title/Text", &View::titleText_),
      Part("Title/ExitBtn", &View::exitBtn_),
      Part("Title/vn_cp_icon", &View::partnerLogo_),
      Part("EmailLoginRegisteContent/LoginView", &View::loginView_),
      Part("EmailLoginRegisteContent/RegisteView", &View::registeView_),
      Part("EmailLoginRegisteContent/LoginView/RegisteViewBtn", &View::registeViewBtn_),
      Part("EmailLoginRegisteContent/LoginView/AccountDropdown", &View::accountDropdown_).Added(),
      Part("EmailLoginRegisteContent/LoginView/LoginEmailInputField", &View::loginEmailInputField_),
      Part("EmailLoginRegisteContent/LoginView/LoginPasswordInputField", &View::loginPasswordInputField_),
      Part("EmailLoginRegisteContent/LoginView/GotoChangePasswordBtn", &View::gotoChangePasswordBtn_),
      Part("EmailLoginRegisteContent/LoginView/See", &View::loginPasswordSeeBtn_),
      Part("EmailLoginRegisteContent/LoginView/NotSee", &View::loginPasswordNotSeeBtn_),
      Part("EmailLoginRegisteContent/LoginView/LoginBtn", &View::loginBtn_),
      Part("EmailLoginRegisteContent/RegisteView/RegisteEmailContent/RegisteEmailInputField",
           &View::registeEmailInputField_),
      Part("EmailLoginRegisteContent/RegisteView/RegisteEmailContent/Explain", &View::explainText_),
      Part("EmailLoginRegisteContent/RegisteView/RegisteEmailContent/infoBtn", &View::infoBtn_).Added(),
      Part("EmailLoginRegisteContent/RegisteView/RegistePasswordContent/RegistePasswordInputField",
           &View::registePasswordInputField_),
      Part("EmailLoginRegisteContent/RegisteView/RegistePasswordContent/See", &View::registePasswordSeeBtn_),
      Part("EmailLoginRegisteContent/RegisteView/RegistePasswordContent/NotSee", &View::registePasswordNotSeeBtn_),
      Part("EmailLoginRegisteContent/RegisteView/RegisteConfirmPasswordInputField",
           &View::registeConfirmPasswordInputField_),
      Part("EmailLoginRegisteContent/RegisteView/RegisteBtn", &View::registeBtn_),
      Part("EmailLoginRegisteContent/RegisteView/RegistePasswordContent/RegistePasswordInputField/DiffImage",
           &View::passwordDiffGa_),
      Part("EmailLoginRegisteContent/RegisteView/RegisteConfirmPasswordInputField/DiffImage",
           &View::confirmPasswordDiffGa_),
      Part("EmailLoginRegisteContent/LoginView/PrivacyTog", &View::loginPrivacyPolicyToggle_),
      Part("EmailLoginRegisteContent/RegisteView/PrivacyTog", &View::registePrivacyPolicyToggle_),
      Part("EmailLoginRegisteContent/LoginView/PrivacyTog/Button", &View::loginShowPrivacyPolicyButton_),
      Part("EmailLoginRegisteContent/RegisteView/PrivacyTog/Button", &View::registeShowPrivacyPolicyButton_)};
  BindParts(*this, kParts);

  if (!State().View.Closable) exitBtn_->Object().SetActive(false);
  SetShown(partnerLogo_.Get(), PartnerLogoRequired());
  accountDropdown_->TargetInputField = loginEmailInputField_;

  const Handle self(this);
  loginPrivacyPolicyToggle_->Changed += [self](bool on) {
    if (self) HideRedFrameWhenOn(self->loginView_, on);
  };
  registePrivacyPolicyToggle_->Changed += [self](bool on) {
    if (self) HideRedFrameWhenOn(self->registeView_, on);
  };
  const bool privacy = ShowPrivacyPolicy();
  SetShown(loginPrivacyPolicyToggle_.Get(), privacy);
  SetShown(registePrivacyPolicyToggle_.Get(), privacy);
  SetShown(gotoChangePasswordBtn_.Get(), PasswordResetOffered());
  SetShown(passwordDiffGa_, false);
  SetShown(confirmPasswordDiffGa_, false);
  SetShown(explainText_.Get(), false);

  exitBtn_->Clicked += {self, &EmailLoginRegisteView::ClickExitBtn};
  SetBackButton(exitBtn_);
  registeViewBtn_->Clicked += {self, &EmailLoginRegisteView::ClickRegisteViewBtn};
  loginBtn_->Clicked += {self, &EmailLoginRegisteView::ClickLoginBtn};
  gotoChangePasswordBtn_->Clicked += {self, &EmailLoginRegisteView::ClickGotoChangePasswordBtn};
  loginPasswordSeeBtn_->Clicked += [self] {
    if (self) self->MaskLoginPassword(true);
  };
  loginPasswordNotSeeBtn_->Clicked += [self] {
    if (self) self->MaskLoginPassword(false);
  };
  registePasswordSeeBtn_->Clicked += [self] {
    if (self) self->MaskRegistePasswords(true);
  };
  registePasswordNotSeeBtn_->Clicked += [self] {
    if (self) self->MaskRegistePasswords(false);
  };
  registeBtn_->Clicked += {self, &EmailLoginRegisteView::ClickRegisteBtn};
  infoBtn_->onLongTouch = [self](bool isLongTouch) {
    if (self) self->ExplainTextLongTouchAction(isLongTouch);
  };
  accountDropdown_->OnValueChange += [field = loginEmailInputField_](const std::string& account) {
    if (field) field->SetText(account);
  };
  SdkEvents::LoginResultAction() += {self, &EmailLoginRegisteView::OnLoginResult};
  Utils::CloudSaveUiUtil::SetRegisteViewAccountAction() += {self, &EmailLoginRegisteView::SetRegisteViewAccount};
  Utils::CloudSaveUiUtil::PasswordDiffAction() += {self, &EmailLoginRegisteView::PasswordDiffAction};
  subscribed_ = true;
  loginShowPrivacyPolicyButton_->Clicked += [] { SdkEvents::ShowPrivacyPolicy(); };
  registeShowPrivacyPolicyButton_->Clicked += [] { SdkEvents::ShowPrivacyPolicy(); };

  LocalizePlaceholder(loginEmailInputField_, "cloudsave/email");
  LocalizePlaceholder(registeEmailInputField_, "cloudsave/email");
  LocalizePlaceholder(loginPasswordInputField_, "cloudsave/password");
  LocalizePlaceholder(registePasswordInputField_, "cloudsave/password");
  LocalizePlaceholder(registeConfirmPasswordInputField_, "cloudsave/re_enter_password");
  LocalizeCaption(gotoChangePasswordBtn_, "cloudsave/forget_password");
  LocalizeCaption(registeViewBtn_, "cloudsave/registe");
  LocalizeCaption(registeBtn_, "cloudsave/registe");
  LocalizeCaption(loginBtn_, "cloudsave/login");
  BaseUIView::InitView();
}

void EmailLoginRegisteView::ShowView(const Utils::UI::ViewArguments& objects) {
  BaseUIView::ShowView(objects);
  for (const auto& field : {loginEmailInputField_, loginPasswordInputField_, registeEmailInputField_,
                            registePasswordInputField_, registeConfirmPasswordInputField_}) {
    Redraw(field);
  }
  if (ChannelOnlyAndSignedOut()) BaseUIView::HideView();
  ShowLoginPanel();
  accountDropdown_->InvokeFirstValue();
  for (const auto& field : {loginPasswordInputField_, registeEmailInputField_, registePasswordInputField_,
                            registeConfirmPasswordInputField_}) {
    field->SetText("");
  }
  LoginWithStoredAccount();
  SetShown(gotoChangePasswordBtn_.Get(), PasswordResetOffered());
  loginPrivacyPolicyToggle_->SetOn(false);
  registePrivacyPolicyToggle_->SetOn(false);
  bShake_ = false;
}

void EmailLoginRegisteView::HideView(const Utils::UI::ViewArguments& objects) {
  BaseUIView::HideView(objects);
  for (const auto& field : {loginPasswordInputField_, registePasswordInputField_, registeConfirmPasswordInputField_}) {
    field->SetText("");
  }
  MaskLoginPassword(true);
  MaskRegistePasswords(true);
}

void EmailLoginRegisteView::SetAccount(const std::string& account) { loginEmailInputField_->SetText(account); }

void EmailLoginRegisteView::AddUsedAccounts(const std::string& account) { accountDropdown_->AddAccounts(account); }

void EmailLoginRegisteView::OnLoginResult(const AccountGenericResult& result) {
  if (result.IsOk()) HideView();
}

void EmailLoginRegisteView::SetRegisteViewAccount(const std::string& account) { suggestRegisteAccount_ = account; }

void EmailLoginRegisteView::PasswordDiffAction() {
  if (!Active()) return;
  FlashDiffMarks(*this, passwordDiffGa_, confirmPasswordDiffGa_);
}

void EmailLoginRegisteView::ExplainTextLongTouchAction(bool isLongTouch) {
  if (isLongTouch)
    explainText_->SetText(Phrase("cloudsave/email_registe_tips1", "账号仅支持邮箱输入，且确保为有效正确的邮箱"));
  SetShown(explainText_.Get(), isLongTouch);
}

bool EmailLoginRegisteView::ShowPrivacyPolicy() const { return PrivacyConsentRequired(); }
bool EmailLoginRegisteView::DisabledRegister() const { return RegistrationClosed().has_value(); }
bool EmailLoginRegisteView::LoginPanelShown() const { return loginView_->IsActive(); }

void EmailLoginRegisteView::TearDown() {
  if (std::exchange(subscribed_, false)) {
    const Handle self(this);
    SdkEvents::LoginResultAction() -= {self, &EmailLoginRegisteView::OnLoginResult};
    Utils::CloudSaveUiUtil::SetRegisteViewAccountAction() -= {self, &EmailLoginRegisteView::SetRegisteViewAccount};
    Utils::CloudSaveUiUtil::PasswordDiffAction() -= {self, &EmailLoginRegisteView::PasswordDiffAction};
  }
  if (accountDropdown_ && !accountDropdown_->IsActiveAndEnabled()) accountDropdown_->TearDown();
}

void EmailLoginRegisteView::ClickExitBtn() {
  if (!LoginPanelShown()) return ShowLoginPanel();
  Utils::EventSystem::Broadcast(NewUIEventEnum::CloseCloudSaveView);
}

void EmailLoginRegisteView::ClickRegisteViewBtn() {
  if (const std::optional<std::string> closed = RegistrationClosed()) return ToastMessage(*closed, kClosedToastSeconds);
  registeView_->SetActive(true);
  loginView_->SetActive(false);
  if (suggestRegisteAccount_ && !suggestRegisteAccount_->empty()) {
    registeEmailInputField_->SetText(*suggestRegisteAccount_);
  }
  suggestRegisteAccount_.reset();
  titleText_->SetText(Phrase("cloudsave/registe", "注册"));
}

void EmailLoginRegisteView::ClickLoginBtn() {
  if (ShowPrivacyPolicy() && !loginPrivacyPolicyToggle_->IsOn()) {
    StartRoutine(TwinkleRedStroke(loginView_->Parent(), loginView_, loginPrivacyPolicyToggle_, &bShake_));
    return;
  }
  Login(this, loginEmailInputField_->GetText(), loginPasswordInputField_->GetText()).Forget();
}

Task<> EmailLoginRegisteView::Login(Handle<EmailLoginRegisteView> /*self*/, std::string email, std::string password) {
  const Outcome outcome = co_await AccountSdkController::EmailOrPhoneLogin(std::move(email), std::move(password));
  console::Info("Login result is " + outcome.ToString());
}

void EmailLoginRegisteView::ClickRegisteBtn() {
  if (const std::optional<std::string> closed = RegistrationClosed()) return ToastMessage(*closed, kClosedToastSeconds);
  if (ShowPrivacyPolicy() && !registePrivacyPolicyToggle_->IsOn()) {
    StartRoutine(TwinkleRedStroke(registeView_->Parent(), registeView_, registePrivacyPolicyToggle_, &bShake_));
    return;
  }
  Registe(this, registeEmailInputField_->GetText(), registePasswordInputField_->GetText(),
          registeConfirmPasswordInputField_->GetText())
      .Forget();
}

Task<> EmailLoginRegisteView::Registe(Handle<EmailLoginRegisteView> self, std::string email, std::string password,
                                      std::string confirmation) {
  const Outcome outcome =
      co_await AccountSdkController::EmailRegiste(email, "", std::move(password), std::move(confirmation));
  if (outcome.Ok && self) {
    self->ShowLoginPanel();
    self->loginEmailInputField_->SetText(email);
  }
  console::Info("ClickRegisteBtn result is " + outcome.ToString());
}

void EmailLoginRegisteView::ClickGotoChangePasswordBtn() {
  const std::string account = loginEmailInputField_->GetText();
  HideView();
  Utils::EventSystem::Broadcast(NewUIEventEnum::OpenChangeAccountPasswordView, account);
}

void EmailLoginRegisteView::ShowLoginPanel() {
  registeView_->SetActive(false);
  loginView_->SetActive(true);
  titleText_->SetText(Phrase("cloudsave/login", "登录"));
}

void EmailLoginRegisteView::MaskLoginPassword(bool masked) {
  MaskField(loginPasswordInputField_, masked);
  ShowSeeButtons(loginPasswordSeeBtn_, loginPasswordNotSeeBtn_, masked);
}

void EmailLoginRegisteView::MaskRegistePasswords(bool masked) {
  MaskField(registePasswordInputField_, masked);
  MaskField(registeConfirmPasswordInputField_, masked);
  ShowSeeButtons(registePasswordSeeBtn_, registePasswordNotSeeBtn_, masked);
}

}  // namespace Orvalis::Services::Accounts::Sdk::UI
