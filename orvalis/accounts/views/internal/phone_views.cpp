#include "orvalis/accounts/views/internal/phone_views.h"

#include <utility>

#include "orvalis/accounts/internal/account_log.h"
#include "orvalis/accounts/password/account_sdk_controller.h"
#include "orvalis/accounts/state/sdk_events.h"
#include "orvalis/accounts/ui_hooks/cloud_save_ui_util.h"
#include "orvalis/accounts/ui_hooks/common_ui_util.h"
#include "orvalis/accounts/ui_hooks/view_events.h"
#include "orvalis/accounts/views/account_sdk_ui_facade.h"
#include "orvalis/accounts/views/internal/shake.h"
#include "orvalis/accounts/views/internal/view_parts.h"
#include "orvalis/base/text/number.h"
#include "orvalis/common/input/regex_util.h"
#include "orvalis/common/messenger/event_system.h"
#include "orvalis/native_bridge/config/sdk_config_manager.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::Services::Accounts::Sdk::UI {
namespace {

constexpr std::uint8_t kPhoneLength = 11;
constexpr std::uint8_t kCodeLength = 6;
constexpr float kClosedToastSeconds = 2;
constexpr float kSameNumberToastSeconds = 4;

bool ComplexPasswords() {
  const auto config = CoreKit::Config::SdkConfigManager::gameConfig();
  const auto& rules = config->Distro.AdditionalRules;
  return rules && rules->UseComplexPasswordCheck;
}

}  // namespace

void LimitLength(const Handle<ui::InputField>& field, std::uint8_t length) {
  field->Changed += [field, length](const std::string& text) {
    if (field) Utils::UI::UiUtil::LimitInputFieldLength(*field, text, length);
  };
}

// Registration.

void PhoneRegisteView::InitView() {
  using View = PhoneRegisteView;
  static constexpr auto kParts = std::tuple{
      Part("Title/ExitBtn", &View::returnBtn_),
      Part("TwoStepRegiste/Step1", &View::twoStep1Tran_),
      Part("TwoStepRegiste/Step2", &View::twoStep2Tran_),
      Part("TwoStepRegiste/Step1/PhoneNumberInputField", &View::twoStep1PhoneNumberInputField_),
      Part("TwoStepRegiste/Step1/SmsInputField", &View::twoStep1SmsInputField_),
      Part("TwoStepRegiste/Step1/SendSmsBtn", &View::twoStep1SendSmsBtn_),
      Part("TwoStepRegiste/Step1/ConfirmSmsBtn", &View::twoStep1ConfirmSmsBtn_),
      Part("TwoStepRegiste/Step1/StepText", &View::twoStep1GuideText_),
      Part("TwoStepRegiste/Step2/PasswordInputField", &View::twoStep2PasswordInputField_),
      Part("TwoStepRegiste/Step2/ConfirmPasswordInputField", &View::twoStep2ConfirmPasswordInputField_),
      Part("TwoStepRegiste/Step2/See", &View::twoStep2PasswordSeeBtn_),
      Part("TwoStepRegiste/Step2/NotSee", &View::twoStep2PasswordNotSeeBtn_),
      Part("TwoStepRegiste/Step2/SetPasswordBtn", &View::twoStep2SetPasswordBtn_),
      Part("TwoStepRegiste/Step2/PasswordInputField/DiffImage", &View::twoStep2PasswordDiffGa_),
      Part("TwoStepRegiste/Step2/ConfirmPasswordInputField/DiffImage", &View::twoStep2ConfirmPasswordDiffGa_),
      Part("TwoStepRegiste/Step1/PrivacyTog", &View::privacyPolicyToggle_),
      Part("TwoStepRegiste/Step1/PrivacyTog/Button", &View::showPrivacyPolicyButton_)};
  const SceneObject& root = Object();
  Node(root, "TwoStepRegiste")->SetActive(true);
  BindParts(*this, kParts);
  const Handle self(this);
  returnBtn_->Clicked += [self] {
    if (self) self->SetStep(TwoStep::CloseStep);
  };
  SetBackButton(returnBtn_);
  normalSprite_ = OwnSprite(twoStep1SendSmsBtn_);
  hideSprite_ = DisabledSprite(twoStep1SendSmsBtn_);
  SetShown(twoStep2PasswordDiffGa_, false);
  SetShown(twoStep2ConfirmPasswordDiffGa_, false);

  privacyPolicyToggle_->Changed += [self](bool on) {
    if (self) HideRedFrameWhenOn(self->twoStep1Tran_, on);
  };
  SetShown(privacyPolicyToggle_.Get(), PrivacyConsentRequired());

  twoStep1SendSmsBtn_->Clicked += {self, &PhoneRegisteView::ClickSendSmsBtn};
  twoStep1ConfirmSmsBtn_->Clicked += {self, &PhoneRegisteView::ClickConfirmSmsBtn};
  twoStep2PasswordSeeBtn_->Clicked += [self] {
    if (self) self->MaskPasswords(true);
  };
  twoStep2PasswordNotSeeBtn_->Clicked += [self] {
    if (self) self->MaskPasswords(false);
  };
  twoStep2SetPasswordBtn_->Clicked += {self, &PhoneRegisteView::ClickSetPasswordBtn};
  Utils::CommonUiUtil::WaitSmsTextAction() += {self, &PhoneRegisteView::ShowSmsIntervalText};
  Utils::CloudSaveUiUtil::SetRegisteViewAccountAction() += {self, &PhoneRegisteView::SetRegisteViewAccount};
  Utils::CloudSaveUiUtil::PasswordDiffAction() += {self, &PhoneRegisteView::PasswordDiffAction};
  subscribed_ = true;
  showPrivacyPolicyButton_->Clicked += [] { SdkEvents::ShowPrivacyPolicy(); };

  if (const std::optional<float> remaining = RunningCodeFreeze(twoStep1SendSmsBtn_)) {
    console::Error(text::FormatNumber(*remaining));
    ShowSmsIntervalText(*remaining);
  }

  Localize(root, "Title/Text", "cloudsave/registe");
  LocalizePlaceholder(twoStep1PhoneNumberInputField_, "cloudsave/enter_your_cell_phone");
  LocalizePlaceholder(twoStep1SmsInputField_, "cloudsave/enter_verification_code");
  LocalizeCaption(twoStep1SendSmsBtn_, "cloudsave/send_sms");
  LocalizeCaption(twoStep1ConfirmSmsBtn_, "cloudsave/verify_now");
  Localize(*twoStep2Tran_, "StepText", "cloudsave/input_phone_sms_password_step3");
  LocalizeCaption(twoStep2SetPasswordBtn_, "cloudsave/registe");
  LocalizePlaceholder(twoStep2PasswordInputField_, "cloudsave/enter_password");
  LocalizePlaceholder(twoStep2ConfirmPasswordInputField_, "cloudsave/re_enter_password");
  LimitLength(twoStep1PhoneNumberInputField_, kPhoneLength);
  LimitLength(twoStep1SmsInputField_, kCodeLength);
  BaseUIView::InitView();
}

void PhoneRegisteView::ShowView(const Utils::UI::ViewArguments& objects) {
  for (const auto& field : {twoStep1PhoneNumberInputField_, twoStep1SmsInputField_, twoStep2PasswordInputField_,
                            twoStep2ConfirmPasswordInputField_}) {
    Redraw(field);
  }
  privacyPolicyToggle_->SetOn(false);
  bShake_ = false;
  SetStep(TwoStep::VerifyCellPhone);
  Localize(*twoStep2Tran_, "GuideText",
           ComplexPasswords() ? "account/password_special_invalid" : "account/password_len_invalid");
  if (suggestRegisteAccount_ && !suggestRegisteAccount_->empty()) {
    twoStep1PhoneNumberInputField_->SetText(*suggestRegisteAccount_);
  }
  suggestRegisteAccount_.reset();
  twoStep1GuideText_->SetText(Phrase("cloudsave/input_phone_sms_password_step1",
                                     "<b><color=#F57884>1.输入手机号</color></b>>2.输入验证码>3.设置密码"));
  BaseUIView::ShowView(objects);
}

void PhoneRegisteView::HideView(const Utils::UI::ViewArguments& objects) {
  BaseUIView::HideView(objects);
  for (const auto& field : {twoStep1PhoneNumberInputField_, twoStep1SmsInputField_, twoStep2PasswordInputField_,
                            twoStep2ConfirmPasswordInputField_}) {
    field->SetText("");
  }
  lastVerifySuccessPhoneNumber_.clear();
  MaskPasswords(true);
}

void PhoneRegisteView::SetStep(TwoStep step) {
  switch (step) {
    case TwoStep::CloseStep:
      HideView();
      Utils::EventSystem::Broadcast(NewUIEventEnum::OpenLoginView, std::string());
      return;
    case TwoStep::VerifyCellPhone:
      currectStep_ = step;
      twoStep1Tran_->SetActive(true);
      twoStep2Tran_->SetActive(false);
      return;
    case TwoStep::SetPassword:
      currectStep_ = step;
      twoStep1Tran_->SetActive(false);
      twoStep2Tran_->SetActive(true);
      return;
  }
}

void PhoneRegisteView::SetRegisteViewAccount(const std::string& account) {
  if (Utils::RegexUtil::IsPhoneNumber(account)) suggestRegisteAccount_ = account;
}

void PhoneRegisteView::PasswordDiffAction() {
  if (Active()) FlashDiffMarks(*this, twoStep2PasswordDiffGa_, twoStep2ConfirmPasswordDiffGa_);
}

void PhoneRegisteView::ShowSmsIntervalText(float seconds) {
  Utils::CloudSaveUiUtil::ShowIntervalBtnText(seconds, twoStep1SendSmsBtn_, {}, normalSprite_, hideSprite_);
}

void PhoneRegisteView::TearDown() {
  if (!std::exchange(subscribed_, false)) return;
  const Handle self(this);
  Utils::CommonUiUtil::WaitSmsTextAction() -= {self, &PhoneRegisteView::ShowSmsIntervalText};
  Utils::CloudSaveUiUtil::SetRegisteViewAccountAction() -= {self, &PhoneRegisteView::SetRegisteViewAccount};
  Utils::CloudSaveUiUtil::PasswordDiffAction() -= {self, &PhoneRegisteView::PasswordDiffAction};
}

bool PhoneRegisteView::HeldForConsent() {
  if (!PrivacyConsentRequired() || privacyPolicyToggle_->IsOn()) return false;
  StartRoutine(TwinkleRedStroke(twoStep1Tran_->Parent(), twoStep1Tran_, privacyPolicyToggle_, &bShake_));
  return true;
}

void PhoneRegisteView::ClickSendSmsBtn() {
  if (const std::optional<std::string> closed = RegistrationClosed()) return ToastMessage(*closed, kClosedToastSeconds);
  if (HeldForConsent()) return;
  SendSms(this, twoStep1PhoneNumberInputField_->GetText()).Forget();
}

Task<> PhoneRegisteView::SendSms(Handle<PhoneRegisteView> self, std::string phone) {
  const Outcome outcome = co_await AccountSdkController::SendSmsCode(std::move(phone));
  if (outcome.Ok && self) {
    self->twoStep1GuideText_->SetText(Phrase("cloudsave/input_phone_sms_password_step2",
                                             "1.输入手机号><b><color=#F57884>2.输入验证码</color></b>>3.设置密码"));
  }
  console::Info("ClickTwoStep1SendSmsBtn result is " + outcome.ToString());
}

void PhoneRegisteView::ClickConfirmSmsBtn() {
  if (HeldForConsent()) return;
  VerifySms(this, twoStep1PhoneNumberInputField_->GetText(), twoStep1SmsInputField_->GetText()).Forget();
}

Task<> PhoneRegisteView::VerifySms(Handle<PhoneRegisteView> self, std::string phone, std::string code) {
  const Outcome outcome = co_await AccountSdkController::VerifySmsCode(phone, code);
  if (outcome.Ok && self) {
    self->SetStep(TwoStep::SetPassword);
    // What was verified counts, whatever the first step's fields hold afterwards.
    self->lastVerifySuccessPhoneNumber_ = std::move(phone);
    self->lastVerifySuccessVerificationCode_ = std::move(code);
  }
  console::Info("ClickThreeStep2ConfirmSmsBtn result is " + outcome.ToString());
}

void PhoneRegisteView::ClickSetPasswordBtn() {
  Registe(this, lastVerifySuccessPhoneNumber_, lastVerifySuccessVerificationCode_,
          twoStep2PasswordInputField_->GetText(), twoStep2ConfirmPasswordInputField_->GetText())
      .Forget();
}

Task<> PhoneRegisteView::Registe(Handle<PhoneRegisteView> self, std::string phone, std::string code,
                                 std::string password, std::string confirmation) {
  const Outcome outcome =
      co_await AccountSdkController::PhoneRegiste(phone, std::move(code), std::move(password), std::move(confirmation));
  if (outcome.Ok && self) {
    Utils::EventSystem::Broadcast(NewUIEventEnum::AddUseAccount, phone);
    self->SetStep(TwoStep::CloseStep);
  }
  console::Info("ClickTwoStep2SetPasswordBtn result is " + outcome.ToString());
}

void PhoneRegisteView::MaskPasswords(bool masked) {
  MaskField(twoStep2PasswordInputField_, masked);
  MaskField(twoStep2ConfirmPasswordInputField_, masked);
  ShowSeeButtons(twoStep2PasswordSeeBtn_, twoStep2PasswordNotSeeBtn_, masked);
}

// Verification.

void CommonPhoneVerifyView::InitView() {
  using View = CommonPhoneVerifyView;
  static constexpr auto kParts = std::tuple{Part("Title/Text", &View::titleText_),
                                            Part("Title/ExitBtn", &View::exitBtn_),
                                            Part("Title/ChangePhoneImage", &View::changePhoneImageGa_),
                                            Part("Title/BindPhoneImage", &View::bindPhoneImageGa_),
                                            Part("Title/SercurityVerifyImage", &View::sercurityVerifyImageGa_),
                                            Part("Content/GuideText", &View::guideText_),
                                            Part("Content/IntervalTextContent/IntervalText", &View::intervalText_),
                                            Part("Content/SmsContent/SendSmsBtn", &View::sendSmsBtn_),
                                            Part("Content/VerifySmsCodeBtn", &View::verifySmsCodeBtn_),
                                            Part("Content/PhoneNumberInputField", &View::phoneNumberInputField_),
                                            Part("Content/SmsContent/SmsInputField", &View::smsInputField_),
                                            Part("Content/PasswordInputField", &View::passwordInputField_)};
  BindParts(*this, kParts);
  normalSprite_ = OwnSprite(sendSmsBtn_);
  hideSprite_ = DisabledSprite(sendSmsBtn_);

  const Handle self(this);
  exitBtn_->Clicked += {self, &CommonPhoneVerifyView::ClickExitBtn};
  SetBackButton(exitBtn_);
  sendSmsBtn_->Clicked += {self, &CommonPhoneVerifyView::ClickSendSmsBtn};
  verifySmsCodeBtn_->Clicked += {self, &CommonPhoneVerifyView::ClickVerifySmsCodeBtn};
  SetShown(intervalText_.Get(), false);
  SetShown(guideText_.Get(), false);
  Utils::CommonUiUtil::WaitSmsTextAction() += {self, &CommonPhoneVerifyView::ShowSmsIntervalText};
  subscribed_ = true;
  if (const std::optional<float> remaining = RunningCodeFreeze(sendSmsBtn_)) ShowSmsIntervalText(*remaining);

  LocalizePlaceholder(phoneNumberInputField_, "cloudsave/cell_number");
  LocalizePlaceholder(smsInputField_, "cloudsave/enter_verification_code");
  LocalizeCaption(sendSmsBtn_, "cloudsave/send_sms");
  LocalizeCaption(verifySmsCodeBtn_, "cloudsave/verify_now");
  LocalizePlaceholder(passwordInputField_, "cloudsave/password");
  LimitLength(phoneNumberInputField_, kPhoneLength);
  LimitLength(smsInputField_, kCodeLength);
  BaseUIView::InitView();
}

void CommonPhoneVerifyView::ShowView(const Utils::UI::ViewArguments& objects) {
  BaseUIView::ShowView(objects);
  for (const auto& field : {phoneNumberInputField_, smsInputField_, passwordInputField_}) Redraw(field);
}

void CommonPhoneVerifyView::HideView(const Utils::UI::ViewArguments& objects) {
  BaseUIView::HideView(objects);
  VerifyPhoneResult.Clear();
  for (const auto& field : {phoneNumberInputField_, smsInputField_, passwordInputField_}) field->SetText("");
  if (AfterHideView.HasHandlers()) {
    try {
      AfterHideView.Raise();
    } catch (...) {
      AccountLog::Error("CommonPhoneVerifyView AfterHideView Err {0}", AccountLog::Redacted(std::current_exception()));
    }
  }
  AfterHideView.Clear();
}

void CommonPhoneVerifyView::SetTitleGa(const Handle<SceneObject>& image) {
  for (const auto& title : {changePhoneImageGa_, bindPhoneImageGa_, sercurityVerifyImageGa_}) {
    SetShown(title, title == image);
  }
}

CommonPhoneVerifyView& CommonPhoneVerifyView::SetTitleText(const std::string& text) {
  titleText_->SetText(text);
  return *this;
}

CommonPhoneVerifyView& CommonPhoneVerifyView::SetGuideText(const std::string& text) {
  guideText_->SetText(text);
  SetShown(guideText_.Get(), true);
  return *this;
}

CommonPhoneVerifyView& CommonPhoneVerifyView::HideGuideText() {
  SetShown(guideText_.Get(), false);
  return *this;
}

void CommonPhoneVerifyView::ShowSmsIntervalText(float seconds) {
  Utils::CloudSaveUiUtil::ShowIntervalBtnText(seconds, sendSmsBtn_, {}, normalSprite_, hideSprite_);
}

void CommonPhoneVerifyView::TearDown() {
  if (std::exchange(subscribed_, false)) {
    Utils::CommonUiUtil::WaitSmsTextAction() -= {Handle(this), &CommonPhoneVerifyView::ShowSmsIntervalText};
  }
}

void CommonPhoneVerifyView::ClickSendSmsBtn() {
  const std::string phone = phoneNumberInputField_->GetText();
  if (phone == State().View.LastLoginAccount) {
    return ToastMessage(Phrase("cloudsave/change_phonenumber_different", "请修改不同的手机号"),
                        kSameNumberToastSeconds);
  }
  AccountSdkController::SendSmsCode(phone).Forget();
}

void CommonPhoneVerifyView::ClickVerifySmsCodeBtn() {
  if (!VerifyPhoneResult.HasHandlers()) return;
  VerifyPhoneResult.Raise(true, phoneNumberInputField_->GetText(), passwordInputField_->GetText(),
                          smsInputField_->GetText());
}

void CommonPhoneVerifyView::ClickExitBtn() {
  HideView();
  AccountSdkUIFacade::GetAccountSdkUIFacade()->ClickDataBtn();
}

}  // namespace Orvalis::Services::Accounts::Sdk::UI
