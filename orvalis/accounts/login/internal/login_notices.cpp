#include "orvalis/accounts/login/internal/login_notices.h"

#include <utility>

#include "orvalis/account_clients/user/user_auth_client.h"
#include "orvalis/accounts/internal/account_log.h"
#include "orvalis/accounts/login/internal/login_errors.h"
#include "orvalis/accounts/state/account_state_manager.h"
#include "orvalis/accounts/ui_hooks/cloud_save_ui_util.h"

namespace Orvalis::Services::Accounts {
namespace {

using phrases::kLoginFailed;
using Utils::CommonUiUtil;

constexpr Phrase kLoggedIn{"cloudsave/login_success", "登录成功"};
constexpr Phrase kUsualBanReason{"player_banned/account_desc_0", "检测到该账号有异常行为"};
constexpr Phrase kDeactivatingTitle{"account/account_deactivating_title", "警告"};
constexpr Phrase kDeactivating{
    "account/account_deactivating_content",
    "该账号处于注销确认期，账号数据将在一段时间后被删除，您是否想要撤销注销申请并重新激活您的账户进行登录？"
    "\n\n注：自您提交注销申请之日起15天为注销确认期"};
constexpr Phrase kReactivate{"account/account_deactivating_reactivate", "重新激活账号"};
constexpr Phrase kReactivated{"account/account_deactivating_reactivated_success", "您的账号已激活成功"};

constexpr float kReactivationSeconds = 3;

CommonUiUtil::Owner Parent() { return WindowParents::Instance().Transform; }

std::string BanText(const LoginFailure& ban) {
  if (!ban.Details.Find("reason")) return ban.Description;
  const std::string reason = ban.Detail("localizedDetail").value_or("");
  return reason.empty() ? kUsualBanReason.Text() : reason;
}

Task<> Reactivate(UserAuthService::CancelDeactivationRequestArgs request) {
  CommonUiUtil::ShowLoadingWindow(Parent(), kReactivationSeconds);
  try {
    co_await Sdk::AccountStateManager::Instance().Client.UserAuth->CancelDeactivationRequestAsync(std::move(request));
  } catch (...) {
    AccountLog::Exception(std::current_exception());
    co_return;
  }
  CommonUiUtil::HideLoadingWindow(Parent());
  Toast(kReactivated.Text());
}

void OfferReactivation(const std::string& token) {
  const CommonUiUtil::Button reactivate{kReactivate.Text(), [token] { Reactivate({token}).Forget(); }};
  const CommonUiUtil::Button cancel{phrases::kCancel.Text()};
  CommonUiUtil::ShowDialogWindow(Parent(), kDeactivatingTitle.Text(), kDeactivating.Text(), reactivate, cancel);
}

void SuggestRegistering(const std::string& account) {
  Alert(Parent(), phrases::kWarning, LoginErrorCodeExtension::Localize(LoginErrorCode::UserNotExists));
  Utils::CloudSaveUiUtil::OnSetRegisteViewAccountAction(account);
}

}  // namespace

Outcome GenericLoginResultExtensions::ShowUINotification(const LoginGenericResult& result, const std::string& account) {
  if (result.IsOk()) return Toasted({true, kLoggedIn.Text()});

  const LoginFailure& failure = result.Error();
  if (failure.Error == LoginErrorCode::PlayerHasBeenBanned) {
    Alert(Parent(), kLoginFailed, BanText(failure));
    return {false, failure.Description};
  }
  if (failure.Error == LoginErrorCode::AccountDeactivating) {
    OfferReactivation(failure.Detail("cancelDeactivationToken").value_or(""));
    return {false, kLoginFailed.Text()};
  }
  if (failure.Error == LoginErrorCode::UserNotExists && !account.empty()) {
    SuggestRegistering(account);
    return {false, failure.Description};
  }
  return Toasted({false, kLoginFailed.Text() + (failure.Description.empty() ? "" : ": " + failure.Description)});
}

}  // namespace Orvalis::Services::Accounts
