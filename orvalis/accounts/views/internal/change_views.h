#pragma once

#include <memory>
#include <string>

#include "orvalis/base/async/task.h"
#include "orvalis/native_bridge/config/distro/grant_types.h"
#include "orvalis/platform/ui/graphics/image.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/platform/ui/widgets/input_field.h"
#include "orvalis/view_kit/account_kit.h"

namespace Orvalis::Services::Accounts::Sdk::UI {

/// A new password for an account, by a code sent to its phone or a mail to its address. It serves the forgotten
/// password of the login views and the reset of the information view, and returns to the login view unless the player
/// is logged in. Main thread only, inside the login window.
class AccountChangePasswordView final : public Utils::UI::BaseUIView {
 public:
  void InitView() override;
  /// Takes the account, which a logged-in player cannot edit.
  void ShowView(const Utils::UI::ViewArguments& objects = {}) override;
  void HideView(const Utils::UI::ViewArguments& objects = {}) override;

  /// The code row shows for a phone number.
  void AccountValueChange(const std::string& value);
  void ShowSmsIntervalText(float seconds);
  void PasswordDiffAction();
  CoreKit::Config::LoginType AccountType() const { return accountType_; }

  void TearDown();

 private:
  void OnDestroy() override { TearDown(); }

  void ClickExitBtn();
  void ClickConfirmChangePasswordBtn();
  void MaskPasswords(bool masked);
  static Task<> Confirm(Handle<AccountChangePasswordView> self, std::string account, std::string password,
                        std::string confirmation, std::string code);

  Handle<ui::Image> partnerLogo_;
  Handle<ui::Button> exitBtn_;
  Handle<ui::Button> confirmChangePasswordBtn_;
  Handle<ui::InputField> accountInputField_;
  Handle<SceneObject> sendSmsContentGa_;
  Handle<ui::InputField> sendSmsInputField_;
  Handle<ui::Button> sendSmsBtn_;
  Handle<ui::InputField> passwordInputField_;
  Handle<ui::InputField> confirmPasswordInputField_;
  Handle<SceneObject> passwordDiffGa_;
  Handle<SceneObject> confirmPasswordDiffGa_;
  Handle<ui::Button> passwordSeeBtn_;
  Handle<ui::Button> passwordNotSeeBtn_;
  std::shared_ptr<const ui::Sprite> normalSprite_;
  std::shared_ptr<const ui::Sprite> hideSprite_;
  CoreKit::Config::LoginType accountType_ = CoreKit::Config::LoginType::Unknown;
  bool subscribed_ = false;
};

/// A new e-mail address for the player who is logged in, confirmed by a code sent there and the password. Main thread
/// only, inside the login window.
class ChangeEmailView final : public Utils::UI::BaseUIView {
 public:
  void InitView() override;
  /// Shows the current address, or hides its field when there is none.
  void ShowView(const Utils::UI::ViewArguments& objects = {}) override;
  void HideView(const Utils::UI::ViewArguments& objects = {}) override;

  void ShowVerificationCodeIntervalText(float seconds);

  void TearDown();

 private:
  void OnDestroy() override { TearDown(); }

  void ClickExitBtn();
  void ClickSendVerificationCodeBtn();
  void ClickChangeEmailBtn();
  static Task<> Change(Handle<ChangeEmailView> self, std::string email, std::string password, std::string code);

  Handle<ui::InputField> emailInputField_;
  Handle<ui::InputField> newEmailInputField_;
  Handle<ui::InputField> verificationCodeInputField_;
  Handle<ui::Button> sendVerificationCodeBtn_;
  Handle<ui::InputField> passwordInputField_;
  Handle<ui::Button> changeEmailBtn_;
  Handle<ui::Button> exitBtn_;
  Handle<SceneObject> passwordDiffGa_;
  std::shared_ptr<const ui::Sprite> normalSprite_;
  std::shared_ptr<const ui::Sprite> hideSprite_;
  bool subscribed_ = false;
};

}  // namespace Orvalis::Services::Accounts::Sdk::UI
