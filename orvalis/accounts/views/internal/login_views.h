#pragma once

#include <optional>
#include <string>

#include "orvalis/accounts/state/results.h"
#include "orvalis/base/async/task.h"
#include "orvalis/platform/ui/graphics/image.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/platform/ui/widgets/input_field.h"
#include "orvalis/platform/ui/widgets/toggle.h"
#include "orvalis/view_kit/account_kit.h"

namespace Orvalis::Services::Accounts::Sdk::UI {

class AccountDropdown;

/// Logs in with a phone number or an e-mail address and a password, and leads on to phone registration and to a new
/// password. It checks nothing itself: the controller does, and the view acts on whether it succeeded. Main thread
/// only, inside the login window.
class AccountLoginView final : public Utils::UI::BaseUIView {
 public:
  void InitView() override;
  /// Also offers the newest used account to an empty account field and, with a stored account and password and nobody
  /// logged in, logs in with them.
  void ShowView(const Utils::UI::ViewArguments& objects = {}) override;
  /// Empties and masks the password.
  void HideView(const Utils::UI::ViewArguments& objects = {}) override;

  void SetAccount(const std::string& account);
  void AddUsedAccounts(const std::string& account);

  /// Takes back what the view and its dropdown subscribed to.
  void TearDown();

 private:
  void OnDestroy() override { TearDown(); }

  void ClickLoginBtn();
  void ClickGotoPhoneRegisteViewBtn();
  void ClickGotoChangePasswordViewBtn();
  void MaskPassword(bool masked);
  static Task<> Login(Handle<AccountLoginView> self, std::string account, std::string password);

  Handle<SceneObject> content_;
  Handle<ui::InputField> accountInputField_;
  Handle<AccountDropdown> accountDropdown_;
  Handle<ui::InputField> passwordInputField_;
  Handle<ui::Button> passwordSeeBtn_;
  Handle<ui::Button> passwordNotSeeBtn_;
  Handle<ui::Button> loginBtn_;
  Handle<ui::Button> gotoPhoneRegisteViewBtn_;
  Handle<ui::Button> gotoChangePasswordViewBtn_;
  Handle<ui::Button> exitBtn_;
  Handle<ui::Image> phoneOrEmailLoginSprite_;
  Handle<ui::Image> phoneLoginSprite_;
  Handle<ui::Toggle> privacyPolicyToggle_;
  Handle<ui::Button> showPrivacyPolicyButton_;
  bool bShake_ = false;
};

/// Logs in with an e-mail address, on its login panel, and registers one, on its register panel. Every show starts on
/// the login panel with the newest used account. Main thread only, inside the login window.
class EmailLoginRegisteView final : public Utils::UI::BaseUIView {
 public:
  void InitView() override;
  void ShowView(const Utils::UI::ViewArguments& objects = {}) override;
  /// Empties and masks the passwords.
  void HideView(const Utils::UI::ViewArguments& objects = {}) override;

  void SetAccount(const std::string& account);
  void AddUsedAccounts(const std::string& account);

  void OnLoginResult(const AccountGenericResult& result);
  /// The next switch to the register panel offers this account.
  void SetRegisteViewAccount(const std::string& account);
  /// Marks both passwords for two seconds, while the view shows.
  void PasswordDiffAction();
  void ExplainTextLongTouchAction(bool isLongTouch);

  bool ShowPrivacyPolicy() const;
  bool DisabledRegister() const;
  bool LoginPanelShown() const;

  void TearDown();

 private:
  void OnDestroy() override { TearDown(); }

  void ClickExitBtn();
  void ClickRegisteViewBtn();
  void ClickLoginBtn();
  void ClickRegisteBtn();
  void ClickGotoChangePasswordBtn();
  void ShowLoginPanel();
  void MaskLoginPassword(bool masked);
  void MaskRegistePasswords(bool masked);
  static Task<> Login(Handle<EmailLoginRegisteView> self, std::string email, std::string password);
  static Task<> Registe(Handle<EmailLoginRegisteView> self, std::string email, std::string password,
                        std::string confirmation);

  Handle<ui::Text> titleText_;
  Handle<ui::Button> exitBtn_;
  Handle<ui::Image> partnerLogo_;
  Handle<SceneObject> loginView_;
  Handle<SceneObject> registeView_;
  Handle<ui::Button> registeViewBtn_;
  Handle<AccountDropdown> accountDropdown_;
  Handle<ui::InputField> loginEmailInputField_;
  Handle<ui::InputField> loginPasswordInputField_;
  Handle<ui::Button> gotoChangePasswordBtn_;
  Handle<ui::Button> loginPasswordSeeBtn_;
  Handle<ui::Button> loginPasswordNotSeeBtn_;
  Handle<ui::Button> loginBtn_;
  Handle<ui::InputField> registeEmailInputField_;
  Handle<ui::Text> explainText_;
  Handle<Utils::UI::LongTouch> infoBtn_;
  Handle<ui::InputField> registePasswordInputField_;
  Handle<ui::Button> registePasswordSeeBtn_;
  Handle<ui::Button> registePasswordNotSeeBtn_;
  Handle<ui::InputField> registeConfirmPasswordInputField_;
  Handle<ui::Button> registeBtn_;
  Handle<SceneObject> passwordDiffGa_;
  Handle<SceneObject> confirmPasswordDiffGa_;
  Handle<ui::Toggle> loginPrivacyPolicyToggle_;
  Handle<ui::Toggle> registePrivacyPolicyToggle_;
  Handle<ui::Button> loginShowPrivacyPolicyButton_;
  Handle<ui::Button> registeShowPrivacyPolicyButton_;
  std::optional<std::string> suggestRegisteAccount_;
  bool bShake_ = false;
  bool subscribed_ = false;
};

}  // namespace Orvalis::Services::Accounts::Sdk::UI
