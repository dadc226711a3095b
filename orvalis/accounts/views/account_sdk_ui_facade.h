#pragma once

#include <functional>
#include <string>
#include <vector>

#include "orvalis/accounts/state/results.h"
#include "orvalis/base/api.h"
#include "orvalis/platform/ui/layout/canvas.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/view_kit/account_kit.h"

namespace Orvalis::Services::Accounts::Sdk::UI {

class AccountLoginView;
class EmailLoginRegisteView;
class PhoneRegisteView;
class CommonPhoneVerifyView;
class ChangeEmailView;
class AccountInformationView;
class AccountChangePasswordView;
class CloudSaveInfoView;

/// The login window: the one component that holds every account view, on the template "AccountSdkPrefabs/LoginWindow"
/// under the canvas "AccountsCanvas". It switches its views on the `NewUIEventEnum` events, and shows and hides itself
/// by its canvas group, never through the view stack. Two buttons at its lower right open the cloud-save information
/// and the account information. Main thread only, after the account bootstrap.
class ORVALIS_API AccountSdkUIFacade final : public Utils::UI::BaseUIView {
 public:
  /// The active "AccountsCanvas", or else a new one from its template, kept across scenes.
  static Handle<SceneObject> GetCloudSaveCanvas();
  /// The window in the scene, or else a new one under the canvas. So there is only ever one.
  static Handle<AccountSdkUIFacade> GetAccountSdkUIFacade();
  /// Hides the login view, making the window first if need be.
  static void HideCloudSave();
  /// Windows initialised afterwards start with their account information button hidden, whatever the argument.
  static void SetAutoShowRightBottom(bool isAutoShow);

  /// Fades the window in and lets it take the pointer, or fades it out and lets the pointer through.
  void ShowView(const Utils::UI::ViewArguments& objects = {}) override;
  void HideView(const Utils::UI::ViewArguments& objects = {}) override;

  /// Shows the login view that suits the state and the distribution, and toasts a ban.
  void ShowPasswordLoginUI();

  /// The e-mail view unless the login plane takes phones or e-mails.
  Handle<BaseUIView> GetLoginView() const;
  /// The e-mail view unless the register plane is the phone's.
  Handle<BaseUIView> GetRegisteView() const;

  /// The cloud-save information in place of the account information, and the reverse.
  void ClickInfoBtn();
  void ClickDataBtn();
  void HideRightBottom();
  void ShowRightBottom();
  /// Whether a view shows or, unless told to ignore them, one of the buttons at the lower right.
  bool GetAccountisActiveAndEnabled(bool isIgnorerightbottombtn) const;

  void OpenPhoneRegisteView();
  void OpenChangePasswordView(const std::string& account);
  /// An empty account leaves the account field as it is.
  void OpenLoginView(const std::string& account);
  void CloseAccountLoginView();
  void OpenChangeEmailView();
  /// Puts the account first among the used accounts of the login view.
  void AddUsedAccount(const std::string& account);
  void SetAccount(const std::string& account);
  void OpenLoginViewAction();
  /// Opens the verification of a phone to bind; `callback` runs when it next hides.
  void OpenBindPhoneViewAction(const std::function<void()>& callback);
  void LogOut(bool logoutSuccess);
  void OnLoginResult(const AccountGenericResult& result);
  /// Runs `action` once, when the application next regains the focus.
  void FoucusAction(const std::function<void()>& action);

  Handle<ui::Button> CloudSaveInfoBtn() const { return cloudSaveInfoBtn_; }
  Handle<ui::Button> AccountInformationBtn() const { return accountInformationBtn_; }

  Handle<AccountLoginView> LoginViewOfPhoneOrEmail() const { return accountLoginView_; }
  Handle<EmailLoginRegisteView> EmailLoginView() const { return emailLoginRegisteView_; }
  Handle<PhoneRegisteView> PhoneRegisteViewOf() const { return phoneRegisteView_; }
  Handle<CommonPhoneVerifyView> PhoneVerifyView() const { return commonPhoneVerifyView_; }
  Handle<ChangeEmailView> ChangeEmailViewOf() const { return changeEmailView_; }
  Handle<AccountInformationView> InformationView() const { return accountInformationView_; }
  Handle<AccountChangePasswordView> ChangePasswordView() const { return accountChangePasswordView_; }
  Handle<CloudSaveInfoView> CloudSaveView() const { return cloudSaveInfoView_; }

  void InitView() override;

 private:
  void OnFocus(bool focused) override;
  void OnDestroy() override;

  void ShowCloudInfoBtnByRules();
  /// In the order in which they are first hidden.
  std::vector<Handle<BaseUIView>> Views() const;

  Handle<CommonPhoneVerifyView> commonPhoneVerifyView_;
  Handle<AccountLoginView> accountLoginView_;
  Handle<PhoneRegisteView> phoneRegisteView_;
  Handle<EmailLoginRegisteView> emailLoginRegisteView_;
  Handle<ChangeEmailView> changeEmailView_;
  Handle<AccountInformationView> accountInformationView_;
  Handle<AccountChangePasswordView> accountChangePasswordView_;
  Handle<CloudSaveInfoView> cloudSaveInfoView_;
  Handle<ui::CanvasGroup> canvasGroup_;
  Handle<ui::Button> cloudSaveInfoBtn_;
  Handle<ui::Button> accountInformationBtn_;
  std::vector<std::function<void()>> focusActionList_;
};

}  // namespace Orvalis::Services::Accounts::Sdk::UI
