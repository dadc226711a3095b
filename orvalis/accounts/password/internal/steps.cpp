#include "orvalis/accounts/password/internal/steps.h"

#include <utility>

#include "orvalis/accounts/state/account_state_manager.h"
#include "orvalis/accounts/ui_hooks/cloud_save_ui_util.h"
#include "orvalis/common/input/frequent_check_util.h"

namespace Orvalis::Services::Accounts::steps {

using Utils::CommonUiUtil;

Outcome Refuse(std::string reason) { return Toasted({false, std::move(reason)}); }

bool IsThrottled(const char* tag, const Owner& parent) {
  const auto click = Utils::FrequentCheckUtil::CheckFrequent(tag);
  if (click.Locked) CommonUiUtil::ShowLoadingWindow(parent, click.FreezeSeconds);
  return click.Locked;
}

Task<Outcome> WhileLoading(Owner parent, float seconds, std::function<Task<Outcome>()> request) {
  CommonUiUtil::ShowLoadingWindow(parent, seconds);
  Outcome outcome = co_await request();
  CommonUiUtil::HideLoadingWindow(parent);
  co_return outcome;
}

Common::PasswordCheck CheckNewPassword(std::string_view password) {
  const auto& rules = Sdk::AccountStateManager::Instance().Config->Distro.AdditionalRules;
  return Utils::RegexUtil::ValidatePassword(password, rules && rules->UseComplexPasswordCheck);
}

bool PasswordsDiffer(std::string_view password, std::string_view repeated) {
  if (password == repeated) return false;
  Utils::CloudSaveUiUtil::OnPasswordDiffAction();
  return true;
}

Sdk::AccountGenericResult NotSent(UniversalSdkType type, std::string reason, Core::ErrorDetails details) {
  return Sdk::AccountGenericResult::Err(
      {.Error = {.SdkType = type, .ErrMsg = std::move(reason)}, .Details = std::move(details)});
}

Sdk::AccountGenericResult InvalidForm(UniversalSdkType type, bool accountIsValid, bool passwordIsValid) {
  if (accountIsValid) return NotSent(type, "InvalidPassword");
  return NotSent(type, passwordIsValid ? "InvalidAccount" : "InvalidAccount&Password");
}

}  // namespace Orvalis::Services::Accounts::steps
