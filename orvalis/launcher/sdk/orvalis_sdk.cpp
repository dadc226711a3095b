#include "orvalis/launcher/sdk/orvalis_sdk.h"

#include <utility>

#include "orvalis/accounts/sdk/account_sdk.h"
#include "orvalis/accounts/state/sdk_events.h"
#include "orvalis/base/async/context.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"
#include "orvalis/base/scope_exit.h"
#include "orvalis/launcher/sdk/orvalis_service.h"
#include "orvalis/platform/device/device.h"

namespace Orvalis {
namespace {

using Services::Accounts::Sdk::SdkEvents;

std::string LanguageOfDevice() {
  const std::string system = device::SystemLanguage();
  if (system == "ChineseTraditional") return "ChineseTraditional";
  return system == "Chinese" || system == "ChineseSimplified" ? "Chinese" : "English";
}

/// A callback that throws is the game's fault, and keeps neither the others nor the facade from going on.
void Call(const std::function<void()>& loginCb) {
  try {
    loginCb();
  } catch (...) {
    Runtime::Current().ReportError(std::current_exception());
  }
}

}  // namespace

OrvalisSDK::OrvalisSDK() = default;

Task<> OrvalisSDK::Init() {
  // Refused as a failed start is: through the task.
  try {
    RequireMainThread("OrvalisSDK::Init");
  } catch (const InvalidOperationError&) {
    return Task<>::Failed(std::current_exception());
  }
  if (!state_->Started) state_->Started = Start(state_, LanguageOfDevice());
  return *state_->Started;
}

Task<> OrvalisSDK::Start(std::shared_ptr<State> state, std::string language) {
  const std::shared_ptr<OrvalisService> service = co_await OrvalisService::Bootstrap(std::move(language));
  state->Service = service;
  service->AddAccountsIntegration();
  service->Accounts()->HideUIRightBottom();
  // The account window and the deletion page log out without the facade, and so does a second device.
  SdkEvents::LogoutAction() += [weak = std::weak_ptr(state)](bool success) {
    if (const auto state = weak.lock(); state && success) state->PlayerId.clear();
  };
}

void OrvalisSDK::Login(std::function<void()> loginCb) {
  RequireMainThread("OrvalisSDK::Login");
  const auto& accounts = Accounts();
  if (!state_->PlayerId.empty()) {
    if (loginCb) Call(loginCb);
    return;
  }
  if (loginCb) state_->Waiting.push_back(std::move(loginCb));
  if (std::exchange(state_->SigningIn, true)) return;
  SignIn(state_, accounts).Forget();
}

Task<> OrvalisSDK::SignIn(std::shared_ptr<State> state, std::shared_ptr<OrvalisService::AccountSdk> accounts) {
  // However the sign-in ends, the next `Login` starts afresh, and only a success calls anyone.
  std::vector<std::function<void()>> waiting;
  {
    const ScopeExit over([&] {
      state->SigningIn = false;
      waiting = std::exchange(state->Waiting, {});
    });
    if (!(co_await accounts->Login()).IsOk()) co_return;
    const auto profile = co_await accounts->GetUserProfile(OrvalisService::AccountSdk::GetUserProfileMode::Remote);
    state->PlayerId = std::to_string(profile->User.Id);
  }
  for (const auto& loginCb : waiting) Call(loginCb);
}

void OrvalisSDK::Logout() {
  RequireMainThread("OrvalisSDK::Logout");
  Accounts()->Logout({}, false);
  state_->PlayerId.clear();
}

bool OrvalisSDK::LegalLogin() const {
  RequireMainThread("OrvalisSDK::LegalLogin");
  return !state_->PlayerId.empty();
}

const std::string& OrvalisSDK::PlayerId() const {
  RequireMainThread("OrvalisSDK::PlayerId");
  return state_->PlayerId;
}

void OrvalisSDK::ShowAccountData() {
  RequireMainThread("OrvalisSDK::ShowAccountData");
  Accounts()->ShowAccountData();
}

Task<std::vector<OrvalisSDK::AnnouncementData>> OrvalisSDK::FetchAnnouncements() {
  RequireMainThread("OrvalisSDK::FetchAnnouncements");
  return StartedService().FetchAnnouncements();
}

Task<std::string> OrvalisSDK::FetchServerDynamicConfig() {
  RequireMainThread("OrvalisSDK::FetchServerDynamicConfig");
  return StartedService().FetchHotFixURL();
}

const std::shared_ptr<OrvalisSDK::OrvalisService>& OrvalisSDK::Service() const {
  RequireMainThread("OrvalisSDK::Service");
  return state_->Service;
}

const OrvalisSDK::OrvalisService& OrvalisSDK::StartedService() const {
  if (!state_->Service) throw InvalidOperationError("The SDK is not started: await OrvalisSDK::Init first.");
  return *state_->Service;
}

const std::shared_ptr<OrvalisSDK::OrvalisService::AccountSdk>& OrvalisSDK::Accounts() const {
  const auto& accounts = StartedService().Accounts();
  if (!accounts) throw InvalidOperationError("The SDK's start failed before the account module was added.");
  return accounts;
}

}  // namespace Orvalis
