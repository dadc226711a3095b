#pragma once

#include <string>
#include <string_view>

#include "orvalis/native_bridge/agents/base_ad_agent.h"

namespace CoreKit::Agent {

/// What the channels' ad agents share: each request goes to the native agent with the ad's id and type.
class ForwardingAdAgent : public BaseAdAgent {
 public:
  /// The ad of the last request.
  const Config::AdConfig& adConfig() const { return adConfig_; }

  /// Also tells the native agent which ads there are.
  void LinkAgent(Orvalis::native::Object nativeAgent) override;

  void callEntryAdScenario(const std::string& adName) override;
  void callLoadAllAd() override;
  void callLoadAd(const std::string& adName) override;
  bool callIsAdReady(const std::string& adName) override;
  void callShowAd(const std::string& adName, Action onAdComplete = {}, Action onAdFail = {},
                  Action onAdClose = {}) override;

 protected:
  /// What follows the game's name for an ad in the configuration. Ads that do not end with it are not this agent's.
  virtual std::string AdSuffix() { return {}; }

 private:
  std::string OwnAdsAsJson();
  template <class R = void>
  R CallForAd(std::string_view method, const std::string& configuredName);

  Config::AdConfig adConfig_;
};

/// Its loads are throttled: after one, the next within a second is dropped, and so are those in the 100 ms after that.
class AndroidAdAgent : public ForwardingAdAgent {
 public:
  void LinkAgent(Orvalis::native::Object nativeAgent) override;
  void callLoadAd(const std::string& adName) override;
  /// "0" allows personalised ads.
  void callSetAdPersonalized(const std::string& type) override { Call("callSetAdPersonalized", type == "0"); }
};

class Game4399AdAgent : public ForwardingAdAgent {};

/// Serves many stores from one configuration: on the store OPPO the game's "reward" is the ad "reward_OPPO". While the
/// native agent's channel id is no number, linking and every request for ads throw `FormatError`.
class ShangYouAdAgent : public ForwardingAdAgent {
 public:
  /// The store's `ChannelInfo` name, kept once it is known. Empty for an unknown store.
  const std::string& ChannelName();
  std::string callGetChannelId() const { return Call<std::string>("callGetChannelId"); }

  /// Throws `FormatError` unless `type` is an integer.
  void callSetAdPersonalized(const std::string& type) override;

 protected:
  std::string AdSuffix() override { return "_" + ChannelName(); }

 private:
  std::string channelName_;
};

/// Stands in where a build has no ads: none is ever ready.
class EmptyAdAgent : public BaseAdAgent {
 public:
  bool SdkInited() const override { return true; }
  void callEntryAdScenario(const std::string&) override {}
  void callLoadAd(const std::string&) override {}
  bool callIsAdReady(const std::string&) override { return false; }
};

}  // namespace CoreKit::Agent
