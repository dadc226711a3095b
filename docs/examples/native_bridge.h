// The native bridge: a channel's login and a rewarded ad.
#pragma once

#include <functional>
#include <string>

namespace Orvalis::examples {

/// The channel answers in a later frame.
void LogInThroughTheChannel(std::function<void(const std::string&)> onCredential);

/// `coins` and `tryAgain` must outlive the ad, whose reward comes in a later frame.
void OfferReward(int& coins, bool& tryAgain);

}  // namespace Orvalis::examples
