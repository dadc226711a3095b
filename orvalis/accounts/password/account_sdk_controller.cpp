#include "orvalis/accounts/password/account_sdk_controller.h"

#include <cstddef>
#include <utility>

#include "orvalis/accounts/internal/account_log.h"
#include "orvalis/accounts/login/internal/channel_logout.h"
#include "orvalis/accounts/password/internal/phrases.h"
#include "orvalis/accounts/password/internal/steps.h"
#include "orvalis/accounts/state/account_state_manager.h"
#include "orvalis/base/text/unicode.h"

// The input checks, login and logout. The other flows have files of their own.
namespace Orvalis::Services::Accounts {
namespace {

using namespace steps;
using Sdk::AccountStateManager;
using Sdk::SdkEvents;
using Utils::CommonUiUtil;
using Utils::RegexUtil;

constexpr std::size_t kShortestPassword = 6;
constexpr std::size_t kLongestPassword = 32;
constexpr float kLogoutSeconds = 1;

Handle<CoreKit::Agent::BaseAccountAgent> AgentOf(UniversalSdkType type) {
  return AccountStateManager::Instance().Core->AgentAdaptor().AgentHub->GetAccountAgent(type);
}

}  // namespace

const Owner& AccountSdkController::ShowLoadingTransformParent() { return Service().ShowLoadingTransformParent(); }
const Owner& AccountSdkController::ShowLoadingCloudSaveParent() { return Service().ShowLoadingCloudSaveParent(); }

void AccountSdkController::SetShowLoadingTransformParent(Owner parent) {
  Service().SetShowLoadingTransformParent(std::move(parent));
}

void AccountSdkController::SetShowLoadingCloudSaveParent(Owner parent) {
  Service().SetShowLoadingCloudSaveParent(std::move(parent));
}

AccountCheck AccountSdkController::CheckAccountValid(std::string_view text) {
  using CoreKit::Config::LoginType;
  if (RegexUtil::IsPhoneNumber(text)) return {true, LoginType::Phone};
  if (RegexUtil::IsEmail(text)) return {true, LoginType::Email};
  return {false, LoginType::Unknown, phrases::kAccountInvalid.Text()};
}

Common::PasswordCheck AccountSdkController::CheckLoginPasswordValid(std::string_view text) {
  if (text::IsBlank(text)) return {false, phrases::kPasswordBlank.Text()};
  const std::size_t length = text::Utf16Length(text);
  if (length < kShortestPassword) return {false, phrases::kPasswordShort.Text()};
  if (length > kLongestPassword) return {false, phrases::kPasswordLong.Text()};
  return {};
}

Task<Outcome> AccountSdkController::EmailOrPhoneLogin(std::string account, std::string password) {
  const auto accountCheck = CheckAccountValid(account);
  const auto passwordCheck = CheckLoginPasswordValid(password);
  if (!accountCheck.IsValid || !passwordCheck.IsValid) {
    const UniversalSdkType type = AccountStateManager::MatchAccountTypeByAccount(account);
    SdkEvents::OnLoginResultAction(InvalidForm(type, accountCheck.IsValid, passwordCheck.IsValid));
    co_return Refuse(passwordCheck.IsValid ? accountCheck.ErrorMessage : passwordCheck.ErrorMessage);
  }
  co_return co_await BaseLogin(account, password, true);
}

Task<Outcome> AccountSdkController::DefaultLogin() {
  const Core::SdkCache& cache = AccountStateManager::Instance().Core->Cache();
  const std::string account = cache.LastLoginSuccessAccount();
  const std::string password = cache.LastLoginSuccessPassword();
  if (account.empty() || password.empty()) co_return Refuse(phrases::kNoStoredLogin);
  co_return Toasted(co_await BaseLogin(account, password, true));
}

Task<Outcome> AccountSdkController::BaseLogin(std::string account, std::string password,
                                              bool needSetChangeSvrMaxCount) {
  if (IsThrottled(PasswordAuthService::kLoginTag, ShowLoadingTransformParent())) {
    SdkEvents::OnLoginResultAction(NotSent(AccountStateManager::MatchAccountTypeByAccount(account), "FrequentClick"));
    co_return {false, phrases::kTooOften.Text()};
  }
  co_return co_await WhileLoading(ShowLoadingTransformParent(), kRequestSeconds,
                                  [=] { return Service().BaseLogin(account, password, needSetChangeSvrMaxCount); });
}

Outcome AccountSdkController::LogoutAll() {
  const AccountStateManager& manager = AccountStateManager::Instance();
  Outcome outcome{true, phrases::kLoggedOut.Text()};
  if (!manager.HasLoggedIn()) return outcome;

  CommonUiUtil::ShowLoadingWindow(ShowLoadingTransformParent(), kLogoutSeconds);
  if (const auto agent = AgentOf(manager.State->CurrentLoginType)) {
    AccountLog::Info("LogOut start");
    // A session that began with a renewal or a user switch has no listener yet.
    ChannelLogout::Listen();
    agent->callLogout("");
    return outcome;
  }
  outcome = Service().Logout();
  CommonUiUtil::HideLoadingWindow(ShowLoadingTransformParent());
  return Toasted(std::move(outcome));
}

void AccountSdkController::ExternalLogout() {
  AccountStateManager& manager = AccountStateManager::Instance();
  AccountLog::Info("LogOut start");
  if (const auto agent = AgentOf(manager.State->Session.LoginBy)) {
    // The window comes first, since an agent that answers at once hides it inside the call.
    CommonUiUtil::ShowLoadingWindow(ShowLoadingTransformParent(), kLogoutSeconds);
    ChannelLogout::ListenQuietly();
    agent->callLogout("");
    return;
  }
  manager.ExternalLogout();
  AccountLog::Info("Logout end {0}", Toasted({true, phrases::kLoggedOut.Text()}));
}

}  // namespace Orvalis::Services::Accounts
