#include "orvalis/accounts/login/internal/channel_logout.h"

#include "orvalis/accounts/internal/account_log.h"
#include "orvalis/accounts/state/account_state_manager.h"
#include "orvalis/accounts/ui_hooks/notices.h"

namespace Orvalis::Services::Accounts::ChannelLogout {
namespace {

CoreKit::SdkCallback& Channel() {
  return Sdk::AccountStateManager::Instance().Core->AgentAdaptor().AgentHub->Callback();
}

template <void (Sdk::AccountStateManager::*EndSession)()>
void EndSessionBy(const CoreKit::SdkCallback::Source&) {
  // First, since a handler of the logout event may ask the agent again.
  StopListening();
  (Sdk::AccountStateManager::Instance().*EndSession)();

  const Outcome outcome{true, phrases::kLoggedOut.Text()};
  AccountLog::Info("Logout end {0}", outcome);
  Toast(outcome.Message);
  Utils::CommonUiUtil::HideLoadingWindow(WindowParents::Instance().Transform);
}

constexpr auto kWithEvent = &EndSessionBy<&Sdk::AccountStateManager::Logout>;
constexpr auto kQuietly = &EndSessionBy<&Sdk::AccountStateManager::ExternalLogout>;

}  // namespace

void Listen() {
  StopListening();
  Channel().onLogout += kWithEvent;
}

void ListenQuietly() {
  StopListening();
  Channel().onLogout += kQuietly;
}

void StopListening() {
  Channel().onLogout -= kWithEvent;
  Channel().onLogout -= kQuietly;
}

}  // namespace Orvalis::Services::Accounts::ChannelLogout
