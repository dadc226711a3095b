#include "orvalis/accounts/views/account_information_view.h"

#include <utility>

#include "orvalis/accounts/internal/account_log.h"
#include "orvalis/accounts/state/sdk_events.h"
#include "orvalis/accounts/ui_hooks/common_ui_util.h"
#include "orvalis/accounts/ui_hooks/notices.h"
#include "orvalis/accounts/ui_hooks/view_events.h"
#include "orvalis/accounts/views/internal/phone_views.h"
#include "orvalis/accounts/views/internal/view_parts.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/text/format.h"
#include "orvalis/common/messenger/event_system.h"
#include "orvalis/native_bridge/agents/channels/account_agents.h"
#include "orvalis/native_bridge/hub/agent_hub.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/ui/layout/rectangle.h"
#include "orvalis/platform/ui/widgets/field_text.h"
#include "orvalis/service_core/service_core.h"

namespace Orvalis::Services::Accounts::Sdk::UI {
namespace {

using CoreKit::Config::EditableKind;
using CoreKit::Config::ProfileField;

struct Row {
  Handle<ui::InputField> AccountInformationView::* Field;
  std::string_view Placeholder;
  std::string_view ExplainKey;
  std::string_view ExplainDefault;
};

struct Hooks {
  AccountInformationView::FixHook FixDataString;
};

ProfileField FieldOf(const std::optional<ProfileField>& field) { return field.value_or(ProfileField{}); }

Handle<SceneObject> RowOf(const Handle<ui::InputField>& field) { return field->Object().Parent(); }

void ShowRow(const Handle<ui::InputField>& field, bool shown) { SetShown(RowOf(field), shown); }

std::string Decimal(std::int64_t id) { return id > 0 ? std::to_string(id) : std::string(); }

}  // namespace

struct AccountInformationView::PhoneFlow {
  bool Bind;
  Accounts::Phrase Title;
  Accounts::Phrase Guide;
};

AccountInformationView::FixHook& AccountInformationView::FixDataString() {
  return Runtime::Current().Slot<Hooks>().FixDataString;
}

void AccountInformationView::FixData(ui::InputField& field, const std::string& value) {
  if (!FixDataString().HasHandlers()) return;
  const std::optional<std::string> fixed = FixDataString().Raise(DataType::DeviceId, value);
  // So a handler may colour what it returns.
  if (const auto label = field.Label().As<ui::FieldText>()) label->SetRichText(true);
  if (fixed && !fixed->empty()) field.SetText(*fixed);
}

void AccountInformationView::InitView() {
  using View = AccountInformationView;
  static constexpr auto kParts = std::tuple{
      Part("EmailLoginRegisteContent", &View::textContent_),
      Part("EmailLoginRegisteContent/EmailContent/EmailInputField", &View::emailInputField_),
      Part("EmailLoginRegisteContent/PhoneNumberContent/PhoneNumberInputField", &View::phoneNumberInputField_),
      Part("EmailLoginRegisteContent/ChannelName_ChannelUidContent/ChannelName_ChannelUidInputField",
           &View::channelNameChannelUidInputField_),
      Part("EmailLoginRegisteContent/ChannelUIDContent/ChannelUIDContentInputField",
           &View::channelUIDContentInputField_),
      Part("EmailLoginRegisteContent/PlayerIdContent/PlayerIdInputField", &View::playerIdInputField_),
      Part("EmailLoginRegisteContent/DeviceIdContent/DeviceIdInputField", &View::deviceIdInputField_),
      Part("EmailLoginRegisteContent/LocalCloudSaveTagContent/LocalCloudSaveTagInputField",
           &View::localCloudSaveTagInputField_),
      Part("EmailLoginRegisteContent/ExplainContent/Title/ExitBtn", &View::exitBtn_),
      Part("EmailLoginRegisteContent/ExplainContent/Explain", &View::explainText_),
      Part("BtnContent", &View::btnContent_),
      Part("BtnContent/ChangeEmailBtn", &View::changeEmailBtn_),
      Part("BtnContent/ChangePasswordBtn", &View::changePasswordBtn_),
      Part("BtnContent/ChangePhoneBtn", &View::changePhoneBtn_),
      Part("BtnContent/BindPhoneBtn", &View::bindPhoneBtn_),
      Part("BtnContent/BindAppleBtn", &View::bindAppleBtn_),
      Part("BtnContent/BindGoogleBtn", &View::bindGoogleBtn_),
      Part("BtnContent/LogOutBtn", &View::logOutBtn_)};
  BindParts(*this, kParts);
  // Each field's row has an info button that explains the field while it is held.
  static constexpr Row kRowTable[] = {
      {&View::emailInputField_, "cloudsave/email", "cloudsave/to_verify_your_account_cloudsave",
       "用于登录奥瓦利游戏账号以及接收验证邮件"},
      {&View::phoneNumberInputField_, "cloudsave/cell_number", "cloudsave/to_verify_your_cell_number_cloudsave",
       "用于登录奥瓦利游戏账号以及接收验证码"},
      {&View::channelNameChannelUidInputField_, "cloudsave/channel_name_channel_uid",
       "cloudsave/channelname_channeluid_explain", "奥瓦利统一账号的唯一标识"},
      {&View::channelUIDContentInputField_, "", "cloudsave/thirdparty_channel_uid", "用于标识你在渠道的身份"},
      {&View::playerIdInputField_, "", "cloudsave/player_id", "用于标识你在当前游戏内的身份"},
      {&View::deviceIdInputField_, "cloudsave/deviceid", "cloudsave/to_identify_your_device", "用于标识你的设备码"},
      {&View::localCloudSaveTagInputField_, "cloudsave/save_id", "cloudsave/to_identify_your_copy_of_localsave",
       "用于标识你的本地存档"},
  };
  for (const Row& row : kRowTable) {
    const Handle<ui::InputField>& field = this->*row.Field;
    AddExplain(Node(field->Object(), "InfoBtn")->GetOrAddComponent<Utils::UI::LongTouch>(), std::string(row.ExplainKey),
               std::string(row.ExplainDefault));
  }
  const SceneObject& rows = *textContent_;
  SetShown(explainText_.Get(), false);

  const Handle self(this);
  exitBtn_->Clicked += {self, &AccountInformationView::ClickExitBtn};
  SetBackButton(exitBtn_);
  changeEmailBtn_->Clicked += {self, &AccountInformationView::ClickChangeEmailBtn};
  changePasswordBtn_->Clicked += {self, &AccountInformationView::ClickChangePasswordBtn};
  changePhoneBtn_->Clicked += {self, &AccountInformationView::ClickChangePhoneBtn};
  bindPhoneBtn_->Clicked += {self, &AccountInformationView::ClickBindPhoneBtn};
  bindAppleBtn_->Clicked += {self, &AccountInformationView::ClickBindAppleBtn};
  bindGoogleBtn_->Clicked += {self, &AccountInformationView::ClickBindGoogleBtn};
  logOutBtn_->Clicked += {self, &AccountInformationView::ClickLogOutBtn};

  Localize(rows, "ExplainContent/Title/Text", "cloudsave/account_info");
  for (const Row& row : kRowTable) {
    if (!row.Placeholder.empty()) LocalizePlaceholder(this->*row.Field, std::string(row.Placeholder));
  }
  LocalizeCaption(changeEmailBtn_, "cloudsave/change_email");
  LocalizeCaption(changePasswordBtn_, "cloudsave/reset_password");
  LocalizeCaption(changePhoneBtn_, "cloudsave/change_phone_number");
  LocalizeCaption(bindPhoneBtn_, "cloudsave/bind_phone");
  LocalizeCaption(bindAppleBtn_, "ui/bind_apple");
  LocalizeCaption(bindGoogleBtn_, "ui/bind_google_play");
  LocalizeCaption(logOutBtn_, "cloudsave/logout");
  BaseUIView::InitView();
}

void AccountInformationView::AddExplain(const Handle<Utils::UI::LongTouch>& longTouch,
                                        const std::string& explainLocalizeKey, const std::string& defaultString) {
  const Handle<SceneObject> picture = longTouch->Object().Find("Image/Image");
  longTouch->onLongTouch = [self = Handle(this), picture, explainLocalizeKey, defaultString](bool held) {
    if (!self) return;
    SetShown(picture, !held);
    if (held) self->explainText_->SetText(Phrase(explainLocalizeKey, defaultString));
    SetShown(self->explainText_.Get(), held);
  };
}

void AccountInformationView::ShowView(const Utils::UI::ViewArguments& objects) {
  const SdkState& state = State();
  const User& user = state.User;
  for (const auto& field :
       {emailInputField_, phoneNumberInputField_, channelNameChannelUidInputField_, playerIdInputField_,
        deviceIdInputField_, localCloudSaveTagInputField_, channelUIDContentInputField_}) {
    Redraw(field);
  }
  for (const auto& field : {emailInputField_, phoneNumberInputField_, channelNameChannelUidInputField_,
                            playerIdInputField_, deviceIdInputField_}) {
    ShowRow(field, false);
  }

  const std::string saveId = SdkEvents::GetLocalDataId().value_or("");
  if (!saveId.empty()) localCloudSaveTagInputField_->SetText(saveId);
  ShowRow(localCloudSaveTagInputField_, !saveId.empty());

  ShowRow(channelUIDContentInputField_, false);
  if (const auto userInfo = CoreKit::AgentHub::Instance().userInfo()) {
    if (const std::string channelUid = userInfo->GetThirdPartyUserId(); !channelUid.empty()) {
      channelUIDContentInputField_->SetText(channelUid);
      ShowRow(channelUIDContentInputField_, true);
    }
  }

  if (const std::string email = user.Email.value_or(""); !email.empty()) {
    emailInputField_->SetText(email);
    ShowRow(emailInputField_, true);
    FixData(*emailInputField_, email);
  }
  if (const std::string phone = user.Phone.value_or(""); !phone.empty()) {
    phoneNumberInputField_->SetText(phone);
    ShowRow(phoneNumberInputField_, true);
    FixData(*phoneNumberInputField_, phone);
    SetShown(bindPhoneBtn_.Get(), false);
  }
  if (user.Id != 0) {
    channelNameChannelUidInputField_->SetText(Decimal(user.Id));
    ShowRow(channelNameChannelUidInputField_, true);
    // The hook is given the account's name, not its id.
    FixData(*channelNameChannelUidInputField_, user.AccountName.value_or(""));
  }
  if (user.PlayerId != 0) {
    playerIdInputField_->SetText(Decimal(user.PlayerId));
    ShowRow(playerIdInputField_, true);
    FixData(*playerIdInputField_, std::to_string(user.PlayerId));
  }
  if (user.NativeUserInfo && !user.NativeUserInfo->Id.value_or("").empty()) {
    channelUIDContentInputField_->SetText(*user.NativeUserInfo->Id);
    ShowRow(channelUIDContentInputField_, true);
    const auto agent = Manager().Core->AgentAdaptor().AgentHub->GetAccountAgent(state.Session.LoginBy);
    if (agent && dynamic_cast<const CoreKit::Agent::ShangYouAccountAgent*>(agent.Get())) {
      const std::string name = user.NativeUserInfo->Name.value_or("");
      console::Info("NativeUserInfo.Name：" + name);
      channelUIDContentInputField_->SetText(name);
    }
  }

  // An empty answer is shown as it is; only a missing one falls back.
  const std::string deviceId = SdkEvents::GetLocalDeviceId().value_or(state.UniqueId);
  deviceIdInputField_->SetText(deviceId);
  ShowRow(deviceIdInputField_, true);
  FixData(*deviceIdInputField_, deviceId);

  if (state.Status == LoginStatus::LoggedIn) {
    ApplyButtonRules();
    btnContent_->SetActive(true);
  } else {
    btnContent_->SetActive(false);
  }

  const bool wasActive = Object().IsActive();
  BaseUIView::ShowView(objects);
  if (!wasActive) StartRoutine(AdjustBtnContentPosition());
}

void AccountInformationView::ApplyButtonRules() {
  AccountStateManager& manager = Manager();
  const SdkState& state = *manager.State;
  const User& user = state.User;
  const CoreKit::Config::Profiles profiles = Distro().Profiles.value_or(CoreKit::Config::Profiles{});
  const ProfileField phone = FieldOf(profiles.Phone);
  const ProfileField email = FieldOf(profiles.Email);
  const ProfileField google = FieldOf(profiles.Google);
  const ProfileField apple = FieldOf(profiles.Apple);
  const ProfileField logOut = FieldOf(profiles.LogOut);
  const bool hasPhone = !user.Phone.value_or("").empty();
  const auto phoneRule = [&](bool allowed) {
    SetShown(bindPhoneBtn_.Get(), !hasPhone && allowed);
    SetShown(changePhoneBtn_.Get(), hasPhone && allowed);
  };
  const bool emailChangeable = email.Editable == EditableKind::Always && !user.IsEmailValidated;
  const bool phoneReg = manager.AcceptRegisterType(UniversalSdkType::Phone);
  const bool emailReg = manager.AcceptRegisterType(UniversalSdkType::Email);
  const bool legacy = SdkEvents::GetLegencyAvailable();

  SetShown(logOutBtn_.Get(), true);
  if (emailReg && !phoneReg) {
    SetShown(changeEmailBtn_.Get(), emailChangeable);
    SetShown(changePhoneBtn_.Get(), false);
    SetShown(bindPhoneBtn_.Get(), false);
  }
  if (phoneReg && !emailReg) {
    SetShown(changeEmailBtn_.Get(), false);
    phoneRule(phone.Editable == EditableKind::Always);
  }
  if (phoneReg && emailReg) {
    SetShown(changeEmailBtn_.Get(), emailChangeable);
    phoneRule(phone.Editable == EditableKind::Always);
  }
  SetShown(bindGoogleBtn_.Get(), manager.AcceptLoginType(UniversalSdkType::Google) &&
                                     (!user.GooglePlay || user.GooglePlay->OpenId.value_or("").empty()) &&
                                     google.Editable == EditableKind::Always && legacy);
  SetShown(bindAppleBtn_.Get(), manager.AcceptLoginType(UniversalSdkType::Apple) &&
                                    (!user.Apple || user.Apple->Sub.value_or("").empty()) &&
                                    apple.Editable == EditableKind::Always && legacy);
  if (logOut.Editable != EditableKind::Never) SetShown(logOutBtn_.Get(), true);
  if (manager.Core->AgentAdaptor().AgentHub->GetAccountAgent(state.Session.LoginBy)) {
    if (!user.IsEmailValidated && email.ChannelAllowed) SetShown(changeEmailBtn_.Get(), true);
    SetShown(logOutBtn_.Get(), logOut.ChannelAllowed);
    phoneRule(phone.ChannelAllowed);
  }
  if (state.Session.LoginBy == UniversalSdkType::Guest) {
    SetShown(changeEmailBtn_.Get(), false);
    SetShown(changePhoneBtn_.Get(), false);
    SetShown(bindPhoneBtn_.Get(), false);
  }
}

Routine AccountInformationView::AdjustBtnContentPosition() {
  Transform& transform = GetTransform();
  transform.SetLocalScale(Vector3(0));
  co_await Wait::EndOfFrame();
  const Transform& rows = textContent_->GetTransform();
  const float height = textContent_->GetComponent<ui::Rectangle>()->Size().y;
  const float y = rows.LocalPosition().y - 0.5f * height - 5;
  Transform& block = btnContent_->GetTransform();
  block.SetLocalPosition(Vector3(block.LocalPosition().x, y, 0));
  transform.SetLocalScale(Vector3(1));
}

void AccountInformationView::SetPhoneVerifyView(const Handle<CommonPhoneVerifyView>& commonPhoneVerifyView) {
  commonPhoneVerifyView_ = commonPhoneVerifyView;
}

void AccountInformationView::SetHideBindPhoneCallback(const std::function<void()>& action) {
  if (action) commonPhoneVerifyView_->AfterHideView += action;
}

void AccountInformationView::ClickExitBtn() { HideView(); }

void AccountInformationView::ClickChangeEmailBtn() {
  HideView();
  Utils::EventSystem::Broadcast(NewUIEventEnum::OpenChangeEmailView);
}

void AccountInformationView::ClickChangePasswordBtn() {
  // The account is the user's own, not whatever the phone row last held: an e-mail account has no phone, and the
  // row may show a masked number or one of the previous user.
  const User& user = State().User;
  const std::string phone = user.Phone.value_or("");
  const std::string account = phone.empty() ? user.Email.value_or("") : phone;
  HideView();
  Utils::EventSystem::Broadcast(NewUIEventEnum::OpenChangeAccountPasswordView, account);
}

void AccountInformationView::ClickBindPhoneBtn() {
  OpenPhoneFlow({true,
                 {"cloudsave/bind_phone", "绑定手机号"},
                 {"cloudsave/phone_bind_account",
                  "手机号绑定后，可以用手机号登录账号，您现在的账号是：<color=#ffc952>{0}</color>"}},
                State().User.Email.value_or(""));
}

void AccountInformationView::ClickChangePhoneBtn() {
  OpenPhoneFlow({false,
                 {"cloudsave/change_phone_number", "修改手机号"},
                 {"cloudsave/phone_change_account",
                  "手机号更换后，需要用新的手机号登录账号，您现在的手机号是：<color=#ffc952>{0}</color>"}},
                State().User.Phone.value_or(""));
}

void AccountInformationView::OpenPhoneFlow(const PhoneFlow& flow, const std::string& shown) {
  HideView();
  CommonPhoneVerifyView& verify = *commonPhoneVerifyView_;
  verify.SetTitleGa(flow.Bind ? verify.BindPhoneImageGa() : verify.ChangePhoneImageGa());
  verify.SetTitleText(flow.Title.Text()).SetGuideText(text::Format(flow.Guide.Text(), shown));
  verify.VerifyPhoneResult +=
      [verifyView = commonPhoneVerifyView_, bind = flow.Bind](bool ok, const std::string& phone,
                                                              const std::string& password, const std::string& code) {
        if (ok) RunPhoneFlow(verifyView, bind, phone, password, code).Forget();
      };
  verify.ShowView();
}

Task<> AccountInformationView::RunPhoneFlow(Handle<CommonPhoneVerifyView> verify, bool bind, std::string phone,
                                            std::string password, std::string code) {
  const Outcome outcome = bind ? co_await AccountSdkController::EmailAccountBindPhone(phone, password, code)
                               : co_await AccountSdkController::PhoneChangeAccount(phone, password, code);
  console::Info((bind ? "BindPhone result " : "change phone result ") + outcome.ToString());
  if (!outcome.Ok) co_return;
  Utils::EventSystem::Broadcast(NewUIEventEnum::AddUseAccount, phone);
  if (verify) verify->HideView();
}

void AccountInformationView::ClickBindAppleBtn() {
  HideView();
  if (AccountStateManager::HasInstance()) SdkEvents::ClickBindApple();
}

void AccountInformationView::ClickBindGoogleBtn() {
  HideView();
  if (AccountStateManager::HasInstance()) SdkEvents::ClickBindGoogle();
}

void AccountInformationView::ClickLogOutBtn() {
  console::Info("ClickLogOutBtn");
  const Handle self(this);
  Utils::CommonUiUtil::ShowDialogWindow(AccountSdkController::ShowLoadingTransformParent(),
                                        Phrase("cloudsave/I_mul_tip6", "警告"),
                                        Phrase("cloudsave/confirm_logout", "确定退出登录？"),
                                        Utils::CommonUiUtil::Button{Phrase("cloudsave/confirm", "确定"),
                                                                    [self] {
                                                                      if (self) self->HideView();
                                                                      AccountSdkController::LogoutAll();
                                                                    }},
                                        Utils::CommonUiUtil::Button{Phrase("cloudsave/cancel", "取消")});
}

}  // namespace Orvalis::Services::Accounts::Sdk::UI
