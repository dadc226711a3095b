#pragma once

#include <functional>
#include <string>

#include "orvalis/accounts/password/account_sdk_controller.h"
#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/platform/ui/widgets/input_field.h"
#include "orvalis/view_kit/account_kit.h"

namespace Orvalis::Services::Accounts::Sdk::UI {

class CommonPhoneVerifyView;

/// The signed-in account: e-mail, phone, account id, player id, the channel's account id, the device id and the local
/// save's id, each in a read-only row whose info icon explains it while held; below them the account operations that
/// the distribution allows. It reads the state afresh at each show, and nothing refreshes it while it shows. Main
/// thread only, inside the login window.
class ORVALIS_API AccountInformationView final : public Utils::UI::BaseUIView {
 public:
  using DataType = AccountSdkController::DataType;
  /// The game's chance to rewrite a shown value, such as masking it. The last handler's answer counts, and an empty
  /// answer leaves the value. Any thread may subscribe.
  using FixHook = Event<std::string(DataType type, std::string value)>;
  static FixHook& FixDataString();
  /// Runs the hook over the field's value.
  static void FixData(ui::InputField& field, const std::string& value);

  void InitView() override;
  /// Rereads the state; a show that finds the view hidden also places the button block below the rows.
  void ShowView(const Utils::UI::ViewArguments& objects = {}) override;

  void SetPhoneVerifyView(const Handle<CommonPhoneVerifyView>& commonPhoneVerifyView);
  /// `action` runs once, the next time the verification view hides.
  void SetHideBindPhoneCallback(const std::function<void()>& action);

  void ClickExitBtn();
  void ClickChangeEmailBtn();
  void ClickChangePasswordBtn();
  void ClickChangePhoneBtn();
  void ClickBindPhoneBtn();
  void ClickBindAppleBtn();
  void ClickBindGoogleBtn();
  void ClickLogOutBtn();

 private:
  struct PhoneFlow;

  void AddExplain(const Handle<Utils::UI::LongTouch>& longTouch, const std::string& explainLocalizeKey,
                  const std::string& defaultString);
  void ApplyButtonRules();
  void OpenPhoneFlow(const PhoneFlow& flow, const std::string& shown);
  Routine AdjustBtnContentPosition();
  static Task<> RunPhoneFlow(Handle<CommonPhoneVerifyView> verify, bool bind, std::string phone, std::string password,
                             std::string code);

  Handle<CommonPhoneVerifyView> commonPhoneVerifyView_;
  Handle<ui::InputField> emailInputField_;
  Handle<ui::InputField> phoneNumberInputField_;
  Handle<ui::InputField> channelNameChannelUidInputField_;
  Handle<ui::InputField> playerIdInputField_;
  Handle<ui::InputField> deviceIdInputField_;
  Handle<ui::InputField> localCloudSaveTagInputField_;
  Handle<ui::InputField> channelUIDContentInputField_;
  Handle<SceneObject> textContent_;
  Handle<SceneObject> btnContent_;
  Handle<ui::Button> exitBtn_;
  Handle<ui::Button> changeEmailBtn_;
  Handle<ui::Button> changePhoneBtn_;
  Handle<ui::Button> bindPhoneBtn_;
  Handle<ui::Button> bindAppleBtn_;
  Handle<ui::Button> bindGoogleBtn_;
  Handle<ui::Button> logOutBtn_;
  Handle<ui::Button> changePasswordBtn_;
  Handle<ui::Text> explainText_;
};

}  // namespace Orvalis::Services::Accounts::Sdk::UI
