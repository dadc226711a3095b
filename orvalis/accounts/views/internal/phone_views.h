#pragma once

#include <memory>
#include <optional>
#include <string>

#include "orvalis/base/async/task.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/platform/ui/widgets/input_field.h"
#include "orvalis/platform/ui/widgets/toggle.h"
#include "orvalis/view_kit/account_kit.h"

namespace Orvalis::Services::Accounts::Sdk::UI {

/// Registers a phone account in two steps: the number is verified by a code, then a password is set. It always opens
/// on the first step, and it hands the player back to the login view when it closes. Main thread only, inside the
/// login window.
class PhoneRegisteView final : public Utils::UI::BaseUIView {
 public:
  ORVALIS_NESTED_ENUM(TwoStep, std::int32_t, CloseStep = 0, VerifyCellPhone = 1, SetPassword = 2);

  void InitView() override;
  void ShowView(const Utils::UI::ViewArguments& objects = {}) override;
  /// Empties the fields and forgets the verified number.
  void HideView(const Utils::UI::ViewArguments& objects = {}) override;

  /// Closing hides the view and opens the login view.
  void SetStep(TwoStep step);
  TwoStep CurrentStep() const { return currectStep_; }
  /// The next show offers the account, if it is a phone number.
  void SetRegisteViewAccount(const std::string& account);
  void PasswordDiffAction();
  void ShowSmsIntervalText(float seconds);

  void TearDown();

 private:
  void OnDestroy() override { TearDown(); }

  bool HeldForConsent();
  void ClickSendSmsBtn();
  void ClickConfirmSmsBtn();
  void ClickSetPasswordBtn();
  void MaskPasswords(bool masked);
  static Task<> SendSms(Handle<PhoneRegisteView> self, std::string phone);
  static Task<> VerifySms(Handle<PhoneRegisteView> self, std::string phone, std::string code);
  static Task<> Registe(Handle<PhoneRegisteView> self, std::string phone, std::string code, std::string password,
                        std::string confirmation);

  Handle<ui::Button> returnBtn_;
  Handle<SceneObject> twoStep1Tran_;
  Handle<SceneObject> twoStep2Tran_;
  Handle<ui::InputField> twoStep1PhoneNumberInputField_;
  Handle<ui::InputField> twoStep1SmsInputField_;
  Handle<ui::Button> twoStep1SendSmsBtn_;
  std::shared_ptr<const ui::Sprite> normalSprite_;
  std::shared_ptr<const ui::Sprite> hideSprite_;
  Handle<ui::Button> twoStep1ConfirmSmsBtn_;
  Handle<ui::Text> twoStep1GuideText_;
  Handle<ui::InputField> twoStep2PasswordInputField_;
  Handle<ui::InputField> twoStep2ConfirmPasswordInputField_;
  Handle<ui::Button> twoStep2PasswordSeeBtn_;
  Handle<ui::Button> twoStep2PasswordNotSeeBtn_;
  Handle<ui::Button> twoStep2SetPasswordBtn_;
  Handle<SceneObject> twoStep2PasswordDiffGa_;
  Handle<SceneObject> twoStep2ConfirmPasswordDiffGa_;
  Handle<ui::Toggle> privacyPolicyToggle_;
  Handle<ui::Button> showPrivacyPolicyButton_;
  TwoStep currectStep_ = TwoStep::CloseStep;
  std::optional<std::string> suggestRegisteAccount_;
  std::string lastVerifySuccessPhoneNumber_;
  std::string lastVerifySuccessVerificationCode_;
  bool bShake_ = false;
  bool subscribed_ = false;
};

/// A phone number, a code sent to it and a password, dressed by its user for binding or changing a phone or for a
/// security check, which hears what was typed through `VerifyPhoneResult`. Both its subscribers and `AfterHideView`
/// last until it next hides. Main thread only, inside the login window.
class CommonPhoneVerifyView final : public Utils::UI::BaseUIView {
 public:
  /// Whether the player pressed verify, and the phone number, password and code.
  Event<void(bool ok, const std::string& phone, const std::string& password, const std::string& code)>
      VerifyPhoneResult;
  /// Runs once at the next hide.
  Event<> AfterHideView;

  void InitView() override;
  void ShowView(const Utils::UI::ViewArguments& objects = {}) override;
  /// Drops the subscribers, empties the fields, then runs and drops `AfterHideView`.
  void HideView(const Utils::UI::ViewArguments& objects = {}) override;

  /// Shows the one title image that is `image`.
  void SetTitleGa(const Handle<SceneObject>& image);
  CommonPhoneVerifyView& SetTitleText(const std::string& text);
  CommonPhoneVerifyView& SetGuideText(const std::string& text);
  CommonPhoneVerifyView& HideGuideText();
  void ShowSmsIntervalText(float seconds);

  Handle<SceneObject> ChangePhoneImageGa() const { return changePhoneImageGa_; }
  Handle<SceneObject> BindPhoneImageGa() const { return bindPhoneImageGa_; }
  Handle<SceneObject> SercurityVerifyImageGa() const { return sercurityVerifyImageGa_; }

  void TearDown();

 private:
  void OnDestroy() override { TearDown(); }

  void ClickSendSmsBtn();
  void ClickVerifySmsCodeBtn();
  void ClickExitBtn();

  Handle<ui::Text> titleText_;
  Handle<ui::Button> exitBtn_;
  Handle<SceneObject> changePhoneImageGa_;
  Handle<SceneObject> bindPhoneImageGa_;
  Handle<SceneObject> sercurityVerifyImageGa_;
  Handle<ui::Text> guideText_;
  Handle<ui::Text> intervalText_;
  Handle<ui::Button> sendSmsBtn_;
  std::shared_ptr<const ui::Sprite> normalSprite_;
  std::shared_ptr<const ui::Sprite> hideSprite_;
  Handle<ui::Button> verifySmsCodeBtn_;
  Handle<ui::InputField> phoneNumberInputField_;
  Handle<ui::InputField> smsInputField_;
  Handle<ui::InputField> passwordInputField_;
  bool subscribed_ = false;
};

/// Cuts what is typed into the field to so many characters.
void LimitLength(const Handle<ui::InputField>& field, std::uint8_t length);

}  // namespace Orvalis::Services::Accounts::Sdk::UI
