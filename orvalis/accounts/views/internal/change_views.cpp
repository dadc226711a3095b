#include "orvalis/accounts/views/internal/change_views.h"

#include <utility>

#include "orvalis/accounts/password/account_sdk_controller.h"
#include "orvalis/accounts/ui_hooks/cloud_save_ui_util.h"
#include "orvalis/accounts/ui_hooks/common_ui_util.h"
#include "orvalis/accounts/ui_hooks/notices.h"
#include "orvalis/accounts/ui_hooks/view_events.h"
#include "orvalis/accounts/views/account_sdk_ui_facade.h"
#include "orvalis/accounts/views/internal/phone_views.h"
#include "orvalis/accounts/views/internal/view_parts.h"
#include "orvalis/common/input/regex_util.h"
#include "orvalis/common/messenger/event_system.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::Services::Accounts::Sdk::UI {
namespace {

using CoreKit::Config::LoginType;

constexpr std::uint8_t kCodeLength = 6;
constexpr float kSameAddressToastSeconds = 4;
constexpr Accounts::Phrase kSameAddress{"cloudsave/email_already_in_use", "请修改不同的邮箱",
                                        "cloudsave/email_already_in_use/unchanged"};

/// Where a view goes back to: the login view while nobody is logged in, else the account's information. An account
/// that has just been registered, or whose login failed, is not logged in either.
void ReturnFromChange(const std::string& account) {
  if (State().Status != LoginStatus::LoggedIn) {
    Utils::EventSystem::Broadcast(NewUIEventEnum::OpenLoginView, account);
  } else {
    AccountSdkUIFacade::GetAccountSdkUIFacade()->ClickDataBtn();
  }
}

}  // namespace

// A new password.

void AccountChangePasswordView::InitView() {
  using View = AccountChangePasswordView;
  static constexpr auto kParts =
      std::tuple{Part("Title/ExitBtn", &View::exitBtn_),
                 Part("Title/vn_cp_icon", &View::partnerLogo_),
                 Part("Content/ConfirmChangePasswordBtn", &View::confirmChangePasswordBtn_),
                 Part("Content/AccountInputField", &View::accountInputField_),
                 Part("Content/SendSmsContent", &View::sendSmsContentGa_),
                 Part("Content/SendSmsContent/SmsInputField", &View::sendSmsInputField_),
                 Part("Content/SendSmsContent/SendSmsBtn", &View::sendSmsBtn_),
                 Part("Content/PasswordContent/PasswordInputField", &View::passwordInputField_),
                 Part("Content/ConfirmPasswordInputField", &View::confirmPasswordInputField_),
                 Part("Content/PasswordContent/PasswordInputField/DiffImage", &View::passwordDiffGa_),
                 Part("Content/ConfirmPasswordInputField/DiffImage", &View::confirmPasswordDiffGa_),
                 Part("Content/PasswordContent/See", &View::passwordSeeBtn_),
                 Part("Content/PasswordContent/NotSee", &View::passwordNotSeeBtn_)};
  BindParts(*this, kParts);
  const SceneObject& root = Object();
  SetShown(partnerLogo_.Get(), PartnerLogoRequired());
  normalSprite_ = OwnSprite(sendSmsBtn_);
  hideSprite_ = DisabledSprite(sendSmsBtn_);

  const Handle self(this);
  const bool phones = Manager().AcceptLoginType(UniversalSdkType::Phone);
  if (phones) accountInputField_->Changed += {self, &AccountChangePasswordView::AccountValueChange};

  exitBtn_->Clicked += {self, &AccountChangePasswordView::ClickExitBtn};
  SetBackButton(exitBtn_);
  sendSmsBtn_->Clicked += [self] {
    if (self) AccountSdkController::SendSmsCode(self->accountInputField_->GetText()).Forget();
  };
  confirmChangePasswordBtn_->Clicked += {self, &AccountChangePasswordView::ClickConfirmChangePasswordBtn};
  passwordSeeBtn_->Clicked += [self] {
    if (self) self->MaskPasswords(true);
  };
  passwordNotSeeBtn_->Clicked += [self] {
    if (self) self->MaskPasswords(false);
  };
  sendSmsContentGa_->SetActive(false);
  Utils::CommonUiUtil::WaitSmsTextAction() += {self, &AccountChangePasswordView::ShowSmsIntervalText};
  Utils::CloudSaveUiUtil::PasswordDiffAction() += {self, &AccountChangePasswordView::PasswordDiffAction};
  subscribed_ = true;
  SetShown(passwordDiffGa_, false);
  SetShown(confirmPasswordDiffGa_, false);
  if (const std::optional<float> remaining = RunningCodeFreeze(sendSmsBtn_)) ShowSmsIntervalText(*remaining);

  Localize(root, "Title/Text", "cloudsave/reset_password");
  LocalizePlaceholder(accountInputField_, phones ? "cloudsave/cell_number_or_email" : "cloudsave/email");
  LocalizePlaceholder(sendSmsInputField_, "cloudsave/enter_verification_code");
  LocalizeCaption(sendSmsBtn_, "cloudsave/send_sms");
  LocalizePlaceholder(passwordInputField_, "cloudsave/new_password");
  LocalizePlaceholder(confirmPasswordInputField_, "cloudsave/re_enter_new_password");
  LocalizeCaption(confirmChangePasswordBtn_, "cloudsave/reset_password");
  LimitLength(sendSmsInputField_, kCodeLength);
  BaseUIView::InitView();
}

void AccountChangePasswordView::ShowView(const Utils::UI::ViewArguments& objects) {
  BaseUIView::ShowView(objects);
  for (const auto& field : {accountInputField_, sendSmsInputField_, passwordInputField_, confirmPasswordInputField_}) {
    Redraw(field);
  }
  const auto* account = objects.empty() ? nullptr : std::any_cast<std::string>(&objects.front());
  accountInputField_->SetText(account ? *account : std::string());
  accountInputField_->SetReadOnly(State().Status == LoginStatus::LoggedIn);
}

void AccountChangePasswordView::HideView(const Utils::UI::ViewArguments& objects) {
  BaseUIView::HideView(objects);
  for (const auto& field : {accountInputField_, sendSmsInputField_, passwordInputField_, confirmPasswordInputField_}) {
    field->SetText("");
  }
}

void AccountChangePasswordView::AccountValueChange(const std::string& value) {
  if (Utils::RegexUtil::IsPhoneNumber(value)) {
    accountType_ = LoginType::Phone;
  } else if (Utils::RegexUtil::IsEmail(value)) {
    accountType_ = LoginType::Email;
  } else {
    accountType_ = LoginType::Unknown;
  }
  sendSmsContentGa_->SetActive(accountType_ == LoginType::Phone);
}

void AccountChangePasswordView::ShowSmsIntervalText(float seconds) {
  Utils::CloudSaveUiUtil::ShowIntervalBtnText(seconds, sendSmsBtn_, {}, normalSprite_, hideSprite_);
}

void AccountChangePasswordView::PasswordDiffAction() {
  if (Active()) FlashDiffMarks(*this, passwordDiffGa_, confirmPasswordDiffGa_);
}

void AccountChangePasswordView::TearDown() {
  if (!std::exchange(subscribed_, false)) return;
  const Handle self(this);
  Utils::CommonUiUtil::WaitSmsTextAction() -= {self, &AccountChangePasswordView::ShowSmsIntervalText};
  Utils::CloudSaveUiUtil::PasswordDiffAction() -= {self, &AccountChangePasswordView::PasswordDiffAction};
}

void AccountChangePasswordView::ClickExitBtn() {
  HideView();
  ReturnFromChange("");
}

void AccountChangePasswordView::ClickConfirmChangePasswordBtn() {
  Confirm(this, accountInputField_->GetText(), passwordInputField_->GetText(), confirmPasswordInputField_->GetText(),
          sendSmsInputField_->GetText())
      .Forget();
}

Task<> AccountChangePasswordView::Confirm(Handle<AccountChangePasswordView> self, std::string account,
                                          std::string password, std::string confirmation, std::string code) {
  const Outcome outcome = co_await AccountSdkController::CommonChangePassword(account, std::move(password),
                                                                              std::move(confirmation), std::move(code));
  if (!outcome.Ok || !self) co_return;
  self->HideView();
  ReturnFromChange(account);
}

void AccountChangePasswordView::MaskPasswords(bool masked) {
  MaskField(passwordInputField_, masked);
  MaskField(confirmPasswordInputField_, masked);
  ShowSeeButtons(passwordSeeBtn_, passwordNotSeeBtn_, masked);
}

// A new address.

void ChangeEmailView::InitView() {
  using View = ChangeEmailView;
  static constexpr auto kParts =
      std::tuple{Part("EmailLoginRegisteContent/Content/EmailInputField", &View::emailInputField_),
                 Part("EmailLoginRegisteContent/Content/NewEmailInputField", &View::newEmailInputField_),
                 Part("EmailLoginRegisteContent/Content/VerificationCodeContent/VerificationCodeInputField",
                      &View::verificationCodeInputField_),
                 Part("EmailLoginRegisteContent/Content/VerificationCodeContent/SendVerificationCodeBtn",
                      &View::sendVerificationCodeBtn_),
                 Part("EmailLoginRegisteContent/Content/PasswordInputField", &View::passwordInputField_),
                 Part("EmailLoginRegisteContent/Content/ChangeEmailBtn", &View::changeEmailBtn_),
                 Part("Title/ExitBtn", &View::exitBtn_),
                 Part("EmailLoginRegisteContent/Content/NewEmailInputField/DiffImage", &View::passwordDiffGa_)};
  BindParts(*this, kParts);
  const SceneObject& root = Object();
  normalSprite_ = OwnSprite(sendVerificationCodeBtn_);
  hideSprite_ = DisabledSprite(sendVerificationCodeBtn_);

  const Handle self(this);
  Utils::CommonUiUtil::WaitSmsTextAction() += {self, &ChangeEmailView::ShowVerificationCodeIntervalText};
  subscribed_ = true;
  if (const std::optional<float> remaining = RunningCodeFreeze(sendVerificationCodeBtn_)) {
    ShowVerificationCodeIntervalText(*remaining);
  }
  SetShown(passwordDiffGa_, false);
  exitBtn_->Clicked += {self, &ChangeEmailView::ClickExitBtn};
  SetBackButton(exitBtn_);
  sendVerificationCodeBtn_->Clicked += {self, &ChangeEmailView::ClickSendVerificationCodeBtn};
  changeEmailBtn_->Clicked += {self, &ChangeEmailView::ClickChangeEmailBtn};

  LocalizePlaceholder(emailInputField_, "cloudsave/currect_email");
  LocalizePlaceholder(newEmailInputField_, "cloudsave/new_email");
  LocalizePlaceholder(verificationCodeInputField_, "cloudsave/enter_verification_code");
  LocalizeCaption(sendVerificationCodeBtn_, "cloudsave/send_sms");
  LocalizePlaceholder(passwordInputField_, "cloudsave/password");
  LocalizeCaption(changeEmailBtn_, "cloudsave/change_email");
  Localize(root, "Title/Text", "cloudsave/change_email");
  BaseUIView::InitView();
}

void ChangeEmailView::ShowView(const Utils::UI::ViewArguments& objects) {
  for (const auto& field : {emailInputField_, newEmailInputField_, verificationCodeInputField_, passwordInputField_}) {
    Redraw(field);
  }
  // A field hidden for one user without an address shows again for the next who has one.
  const std::string email = State().User.Email.value_or("");
  SetShown(emailInputField_.Get(), !email.empty());
  if (!email.empty()) emailInputField_->SetText(email);
  BaseUIView::ShowView(objects);
}

void ChangeEmailView::HideView(const Utils::UI::ViewArguments& objects) {
  BaseUIView::HideView(objects);
  for (const auto& field : {newEmailInputField_, passwordInputField_, verificationCodeInputField_}) field->SetText("");
}

void ChangeEmailView::ShowVerificationCodeIntervalText(float seconds) {
  Utils::CloudSaveUiUtil::ShowIntervalBtnText(seconds, sendVerificationCodeBtn_, {}, normalSprite_, hideSprite_);
}

void ChangeEmailView::TearDown() {
  if (std::exchange(subscribed_, false)) {
    Utils::CommonUiUtil::WaitSmsTextAction() -= {Handle(this), &ChangeEmailView::ShowVerificationCodeIntervalText};
  }
}

void ChangeEmailView::ClickExitBtn() {
  HideView();
  AccountSdkUIFacade::GetAccountSdkUIFacade()->ClickDataBtn();
}

void ChangeEmailView::ClickSendVerificationCodeBtn() {
  const std::string email = newEmailInputField_->GetText();
  if (const auto& current = State().User.Email; current && *current == email) {
    return ToastMessage(kSameAddress.Text(), kSameAddressToastSeconds);
  }
  AccountSdkController::SendEmailCode(email).Forget();
}

void ChangeEmailView::ClickChangeEmailBtn() {
  Change(this, newEmailInputField_->GetText(), passwordInputField_->GetText(), verificationCodeInputField_->GetText())
      .Forget();
}

Task<> ChangeEmailView::Change(Handle<ChangeEmailView> self, std::string email, std::string password,
                               std::string code) {
  const Outcome outcome =
      co_await AccountSdkController::EmailChangeAccount(std::move(email), std::move(password), std::move(code));
  if (outcome.Ok && self) self->HideView();
  console::Info("ClickChangeEmailBtn " + outcome.ToString());
}

}  // namespace Orvalis::Services::Accounts::Sdk::UI
