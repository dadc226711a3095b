#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/native_bridge/agents/sdk_agent.h"
#include "orvalis/native_bridge/config/channel/agent_config.h"

namespace CoreKit::Agent {

/// A channel's ads, which the game knows by the names in the agent's configuration.
class ORVALIS_API BaseAdAgent : public SdkAgent {
 public:
  using Action = std::function<void()>;
  using ActionsByAd = std::map<std::string, Action, std::less<>>;

  /// What to do, once, when the native side reports on an ad. The action is queued on the hub's dispatcher, and the
  /// ad's show, fail and click actions are dropped.
  ActionsByAd OnAdShow;
  ActionsByAd OnAdClose;
  ActionsByAd OnAdFail;
  ActionsByAd OnAdComplete;
  ActionsByAd OnAdClick;

  /// The ad of the last `callShowAd`. Every report counts for it, whatever id it carries.
  std::string curAdName;

  /// Null when the agent was not set up with one.
  const Config::AdAgentConfig* adAgentConfig() const;

  /// Ignores blanks and letter case. An unknown name is logged and gives a blank ad.
  Config::AdConfig GetAdByName(std::string_view name) const;
  std::optional<Config::AdConfig> GetAdById(std::string_view id) const;

  virtual void callInit() {}
  virtual void UpdateADUmpSetting() {}
  virtual void callSetAdPersonalized(const std::string& /*type*/) {}

  virtual void callEntryAdScenario(const std::string& adName) = 0;
  virtual void callLoadAllAd();
  virtual void callLoadAd(const std::string& adName) = 0;
  virtual bool callIsAdReady(const std::string& adName) = 0;

  /// Each action that is given replaces the ad's earlier one. `onAdComplete` means that the reward is earned.
  virtual void callShowAd(const std::string& adName, Action onAdComplete = {}, Action onAdFail = {},
                          Action onAdClose = {});

  /// Shows the ad if it is ready, and tells whether it was; if not, loads it and runs `onAdNotReady` at once. It works
  /// through the hub's first ad agent, which need not be this one.
  virtual bool callShowAdOrLoad(const std::string& adName, Action onAdComplete = {}, Action onAdNotReady = {},
                                Action onAdFail = {});

  virtual void recvAdShow(const std::string& /*adId*/) { Report(OnAdShow); }
  virtual void recvAdClose(const std::string& /*adId*/) { Report(OnAdClose); }
  virtual void recvAdFail(const std::string& /*adId*/) { Report(OnAdFail); }
  virtual void recvAdClick(const std::string& /*adId*/) { Report(OnAdClick); }
  virtual void recvAdComplete(const std::string& /*adId*/) { Report(OnAdComplete); }

  /// Empties the ad's show, fail and click actions, and leaves their entries.
  void CleanNoUseAction(std::string_view adName);

  static std::string RemoveSpacesAndToLower(std::string_view text);

  static constexpr auto kMessages = std::tuple_cat(
      SdkAgent::kMessages, std::tuple{Orvalis::Message("callSetAdPersonalized", &BaseAdAgent::callSetAdPersonalized),
                                      Orvalis::Message("callEntryAdScenario", &BaseAdAgent::callEntryAdScenario),
                                      Orvalis::Message("callLoadAd", &BaseAdAgent::callLoadAd),
                                      Orvalis::Message("callIsAdReady", &BaseAdAgent::callIsAdReady),
                                      Orvalis::Message("recvAdShow", &BaseAdAgent::recvAdShow),
                                      Orvalis::Message("recvAdClose", &BaseAdAgent::recvAdClose),
                                      Orvalis::Message("recvAdFail", &BaseAdAgent::recvAdFail),
                                      Orvalis::Message("recvAdClick", &BaseAdAgent::recvAdClick),
                                      Orvalis::Message("recvAdComplete", &BaseAdAgent::recvAdComplete)});

 protected:
  std::span<const Config::AdConfig> ConfiguredAds() const;

 private:
  void Report(ActionsByAd& actions);
};

}  // namespace CoreKit::Agent
