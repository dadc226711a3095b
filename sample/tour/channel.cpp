/*
 * Drives the store's SDK through `AgentHub` instead of the interface: it waits for the start, logs
 * in, then loads and shows an ad, polling for each outcome.
 */
#include <memory>

#include "orvalis/native_bridge/hub/agent_hub.h"
#include "sample/tour/chapters.h"

namespace Orvalis::sample {

using CoreKit::AgentHub;

void TourChannel(Tour& tour) {
  tour.Step("Log in to the store and watch an ad", [&] {
    tour.WaitUntil(AgentHub::Inited, "the store's SDK is initialised");
    AgentHub& hub = AgentHub::Instance();

    hub.Account().callLogin("");
    tour.WaitUntil([&] { return !hub.userInfo()->GetUserId().empty(); }, "the store names its player");

    // The callback shares ownership, so the flag outlives this step if the reward comes late.
    const auto rewarded = std::make_shared<bool>(false);
    hub.Ad().callLoadAd("reward");
    hub.Ad().callShowAd("reward", [rewarded] { *rewarded = true; });
    tour.WaitUntil([&] { return *rewarded; }, "the ad earns its reward");
  });
}

}  // namespace Orvalis::sample
