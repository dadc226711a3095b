#include "orvalis/native_bridge/agents/channels/internal/ad_agents.h"

#include <fmt/core.h>

#include "orvalis/base/json/json.h"
#include "orvalis/base/text/number.h"
#include "orvalis/native_bridge/agents/channels/internal/channel_info.h"
#include "orvalis/native_bridge/agents/internal/throttle_utils.h"

namespace CoreKit::Agent {

using namespace Orvalis;

namespace {

constexpr const char* kLoadThrottle = "LoadAd";

std::int32_t ParseInteger(std::string_view what, std::string_view value) {
  if (const auto number = text::ParseNumber<std::int32_t>(value)) return *number;
  throw FormatError(fmt::format("The {} \"{}\" is not an integer.", what, value));
}

}  // namespace

template <class R>
R ForwardingAdAgent::CallForAd(std::string_view method, const std::string& configuredName) {
  adConfig_ = GetAdByName(configuredName);
  return Call<R>(method, adConfig_.adId, EnumName(adConfig_.adType));
}

std::string ForwardingAdAgent::OwnAdsAsJson() {
  const std::string suffix = AdSuffix();
  json::Array ads;
  for (const Config::AdConfig& ad : ConfiguredAds()) {
    if (ad.adName.ends_with(suffix)) ads.push_back(json::ToValue(ad));
  }
  return json::Print(std::move(ads));
}

void ForwardingAdAgent::LinkAgent(native::Object nativeAgent) {
  BaseAdAgent::LinkAgent(std::move(nativeAgent));
  Call("callSyncAdConfigs", OwnAdsAsJson());
}

void ForwardingAdAgent::callEntryAdScenario(const std::string& adName) {
  CallForAd("callEntryAdScenario", adName + AdSuffix());
}

void ForwardingAdAgent::callLoadAllAd() { Call("callLoadAllAd", OwnAdsAsJson()); }

void ForwardingAdAgent::callLoadAd(const std::string& adName) { CallForAd("callLoadAd", adName + AdSuffix()); }

bool ForwardingAdAgent::callIsAdReady(const std::string& adName) {
  return CallForAd<bool>("callIsAdReady", adName + AdSuffix());
}

void ForwardingAdAgent::callShowAd(const std::string& adName, Action onAdComplete, Action onAdFail, Action onAdClose) {
  const std::string configuredName = adName + AdSuffix();
  BaseAdAgent::callShowAd(configuredName, std::move(onAdComplete), std::move(onAdFail), std::move(onAdClose));
  CallForAd("callShowAd", configuredName);
}

void AndroidAdAgent::LinkAgent(native::Object nativeAgent) {
  Util::ThrottleUtils::AddThrottleMethod(
      {.Tag = kLoadThrottle, .DetectTimes = 1000, .LimitCounts = 1, .BaseLockTime = 100});
  ForwardingAdAgent::LinkAgent(std::move(nativeAgent));
}

void AndroidAdAgent::callLoadAd(const std::string& adName) {
  if (Util::ThrottleUtils::CanExecute(kLoadThrottle)) ForwardingAdAgent::callLoadAd(adName);
}

const std::string& ShangYouAdAgent::ChannelName() {
  if (channelName_.empty()) {
    const ChannelInfo store{ParseInteger("channel id", callGetChannelId())};
    if (IsDefined(store)) channelName_ = EnumName(store);
  }
  return channelName_;
}

void ShangYouAdAgent::callSetAdPersonalized(const std::string& type) {
  Call("callSetAdPersonalized", ParseInteger("personalisation type", type));
}

}  // namespace CoreKit::Agent
