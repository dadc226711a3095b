#include "orvalis/accounts/ui_hooks/cloud_save_ui_util.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"
#include "orvalis/base/text/format.h"
#include "orvalis/common/family.h"
#include "orvalis/common/localization/account_localization.h"
#include "orvalis/common/ui_hooks/hook.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/scene/game_time.h"
#include "orvalis/platform/ui/graphics/image.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/button.h"

namespace Orvalis::Services::Accounts::Utils {
namespace {

struct Table {
  Event<void(std::string)> AddAccountView;
  Event<void(CloudSaveUiUtil::Action)> OpenBindPhoneView;
  Event<void(std::string)> SetRegisteViewAccount;
  Event<> OpenLoginView;
  Event<> PasswordDiff;
  Event<void(Handle<ui::Text>, std::string)> AddLocalize;
};

Table& Hooks() { return Runtime::Current().Slot<Table>(); }

constexpr std::string_view kRegetSms = "cloudsave/reget_sms";
constexpr std::string_view kRegetSmsDefault = "({0})秒后重新获取";
constexpr std::string_view kSendSms = "cloudsave/send_sms";
constexpr std::string_view kSendSmsDefault = "获取验证码";

std::string SecondsText(std::string_view key, std::string_view fallback, float remaining) {
  const std::string pattern = Localize::Localization::Instance().GetNetLocalization(key, fallback);
  return text::Format(pattern, static_cast<long long>(std::trunc(remaining)) + 1);
}

void Raise(std::string_view name, const auto& hook, const auto&... args) {
  Common::RaiseGuarded<Common::AccountFamily>(name, [&] { hook.Raise(args...); });
}

}  // namespace

Event<void(std::string)>& CloudSaveUiUtil::AddAccountViewAction() { return Hooks().AddAccountView; }
Event<void(CloudSaveUiUtil::Action)>& CloudSaveUiUtil::OpenBindPhoneViewAction() { return Hooks().OpenBindPhoneView; }
Event<void(std::string)>& CloudSaveUiUtil::SetRegisteViewAccountAction() { return Hooks().SetRegisteViewAccount; }
Event<>& CloudSaveUiUtil::OpenLoginViewAction() { return Hooks().OpenLoginView; }
Event<>& CloudSaveUiUtil::PasswordDiffAction() { return Hooks().PasswordDiff; }
Event<void(Handle<ui::Text>, std::string)>& CloudSaveUiUtil::AddLocalizeAction() { return Hooks().AddLocalize; }

void CloudSaveUiUtil::OnAddAccountViewAction(const std::string& account) {
  Raise("AddAccountViewAction", AddAccountViewAction(), account);
}

void CloudSaveUiUtil::OnOpenBindPhoneViewAction(const Action& callback) {
  Raise("OpenBindPhoneViewAction", OpenBindPhoneViewAction(), callback);
}

void CloudSaveUiUtil::OnSetRegisteViewAccountAction(const std::string& account) {
  Raise("SetRegisteViewAccountAction", SetRegisteViewAccountAction(), account);
}

void CloudSaveUiUtil::OnOpenLoginViewAction() { Raise("OpenLoginViewAction", OpenLoginViewAction()); }
void CloudSaveUiUtil::OnPasswordDiffAction() { Raise("PasswordDiffAction", PasswordDiffAction()); }

void CloudSaveUiUtil::AddLocalize(const Handle<ui::Text>& text, const std::string& term) {
  if (AddLocalizeAction().HasHandlers()) AddLocalizeAction().Raise(text, term);
}

void CloudSaveUiUtil::ShowIntervalBtnText(float seconds, const Handle<ui::Button>& SendSMSCodeBtn,
                                          const Handle<ui::Text>& showIntervalText,
                                          std::shared_ptr<const ui::Sprite> ShowSendSmsSprite,
                                          std::shared_ptr<const ui::Sprite> HideSendSmsSprite) {
  if (!SendSMSCodeBtn) throw MissingObjectError("A countdown needs its button.");
  Engine::Current().StartRoutine(IntervalBtnText(seconds, SendSMSCodeBtn, showIntervalText,
                                                 std::move(ShowSendSmsSprite), std::move(HideSendSmsSprite)));
}

Routine CloudSaveUiUtil::IntervalBtnText(float seconds, Handle<ui::Button> SendSMSCodeBtn,
                                         Handle<ui::Text> showIntervalText,
                                         std::shared_ptr<const ui::Sprite> ShowSendSmsSprite,
                                         std::shared_ptr<const ui::Sprite> HideSendSmsSprite) {
  if (!SendSMSCodeBtn) throw MissingObjectError("A countdown needs its button.");
  const Handle<ui::Image> look = SendSMSCodeBtn->Object().GetComponent<ui::Image>();
  if (HideSendSmsSprite && look) look->SetSprite(HideSendSmsSprite);
  SendSMSCodeBtn->SetInteractable(false);
  const bool separate = static_cast<bool>(showIntervalText);
  const Handle<ui::Text> label =
      separate ? showIntervalText : SendSMSCodeBtn->Object().GetComponentInChildren<ui::Text>(Inactive::Include);
  if (label) label->Object().SetActive(true);

  float remaining = seconds;
  while (remaining > 0) {
    const float previous = remaining;
    remaining -= GameTime::Current().DeltaSeconds();
    // The label may go with its button, so the button is looked at first.
    if (!SendSMSCodeBtn) co_return;
    if (std::trunc(previous) > std::trunc(remaining) && label) {
      label->SetText(SecondsText(kRegetSms, kRegetSmsDefault, remaining));
    }
    co_await Wait::NextFrame();
  }
  if (!SendSMSCodeBtn) co_return;
  if (ShowSendSmsSprite && look) look->SetSprite(ShowSendSmsSprite);
  SendSMSCodeBtn->SetInteractable(true);
  if (!label) co_return;
  if (separate) {
    label->Object().SetActive(false);
  } else {
    label->SetText(SecondsText(kSendSms, kSendSmsDefault, remaining));
  }
}

}  // namespace Orvalis::Services::Accounts::Utils
