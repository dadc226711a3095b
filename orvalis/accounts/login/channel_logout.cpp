#include "orvalis/accounts/login/channel_logout.h"

#include "orvalis/accounts/account_log.h"
#include "orvalis/accounts/state/account_state_manager.h"
#include "orvalis/accounts/ui_hooks/notices.h"

namespace Orvalis::Services::Accounts::ChannelLogout {
namespace {

CoreKit::SdkCallback& Channel() {
  return Sdk::AccountStateManager::Instance().Core->AgentAdaptor().AgentHub->Callback();
}

void OnLogout(const CoreKit::SdkCallback::Source&) {
  // First, since a handler of the logout event may ask the agent again.
  StopListening();
  Sdk::AccountStateManager::Instance().Logout();

  const Outcome outcome{true, phrases::kLoggedOut.Text()};
  AccountLog::Info("Logout end {0}", outcome);
  Toast(outcome.Message);
  Utils::CommonUiUtil::HideLoadingWindow(WindowParents::Instance().Transform);
}

}  // namespace

void Listen() {
  StopListening();
  Channel().onLogout += &OnLogout;
}

void StopListening() { Channel().onLogout -= &OnLogout; }

}  // namespace Orvalis::Services::Accounts::ChannelLogout
