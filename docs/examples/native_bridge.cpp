// The native bridge: a channel's login and a rewarded ad, through the agent hub.
#include "docs/examples/native_bridge.h"

#include "orvalis/native_bridge/agents/base_ad_agent.h"
#include "orvalis/native_bridge/hub/agent_hub.h"

namespace Orvalis::examples {

// [login]
/// `onCredential` gets what the channel hands over, which is a secret: for the game's server, never for a log.
void LogInThroughTheChannel(std::function<void(const std::string&)> onCredential) {
  CoreKit::AgentHub& hub = CoreKit::AgentHub::Instance();
  hub.Callback().onLogin +=
      [onCredential](const std::string& credential, const CoreKit::SdkCallback::Source&) { onCredential(credential); };
  hub.Account().callLogin("");
}
// [/login]

// [ad]
/// Shows the rewarded ad if it is ready; if not, asks for it and tells the player to try again.
void OfferReward(int& coins, bool& tryAgain) {
  CoreKit::AgentHub::Instance().Ad().callShowAdOrLoad(
      "rewardvideo", [&coins] { coins += 10; }, [&tryAgain] { tryAgain = true; });
}
// [/ad]

}  // namespace Orvalis::examples
