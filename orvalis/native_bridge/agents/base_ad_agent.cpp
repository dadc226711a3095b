#include "orvalis/native_bridge/agents/base_ad_agent.h"

#include <fmt/core.h>

#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/native_bridge/agents/agent_host.h"
#include "orvalis/native_bridge/agents/main_thread_dispatcher.h"
#include "orvalis/platform/device/console.h"

namespace CoreKit::Agent {

using namespace Orvalis;
using Config::AdConfig;

const Config::AdAgentConfig* BaseAdAgent::adAgentConfig() const {
  return dynamic_cast<const Config::AdAgentConfig*>(agentConfig().get());
}

std::span<const AdConfig> BaseAdAgent::ConfiguredAds() const {
  if (const Config::AdAgentConfig* config = adAgentConfig()) return config->ads;
  return {};
}

std::string BaseAdAgent::RemoveSpacesAndToLower(std::string_view text) {
  return text::ToLower(text::Replace(text, " ", ""));
}

AdConfig BaseAdAgent::GetAdByName(std::string_view name) const {
  const std::string wanted = RemoveSpacesAndToLower(name);
  for (const AdConfig& ad : ConfiguredAds()) {
    if (RemoveSpacesAndToLower(ad.adName) == wanted) return ad;
  }
  console::Error(fmt::format("Can't  find ad by Name : {}", name));
  return {};
}

std::optional<AdConfig> BaseAdAgent::GetAdById(std::string_view id) const {
  for (const AdConfig& ad : ConfiguredAds()) {
    if (ad.adId == id) return ad;
  }
  return std::nullopt;
}

void BaseAdAgent::callLoadAllAd() {
  for (const AdConfig& ad : ConfiguredAds()) callLoadAd(ad.adName);
}

void BaseAdAgent::callShowAd(const std::string& adName, Action onAdComplete, Action onAdFail, Action onAdClose) {
  if (onAdComplete) OnAdComplete[adName] = std::move(onAdComplete);
  if (onAdFail) OnAdFail[adName] = std::move(onAdFail);
  if (onAdClose) OnAdClose[adName] = std::move(onAdClose);
  curAdName = adName;
}

bool BaseAdAgent::callShowAdOrLoad(const std::string& adName, Action onAdComplete, Action onAdNotReady,
                                   Action onAdFail) {
  BaseAdAgent& first = Hub().Ad();
  if (first.callIsAdReady(adName)) {
    first.callShowAd(adName, std::move(onAdComplete), std::move(onAdFail));
    return true;
  }
  first.callLoadAd(adName);
  if (onAdNotReady) onAdNotReady();
  return false;
}

void BaseAdAgent::Report(ActionsByAd& actions) {
  auto entry = actions.extract(curAdName);
  if (!entry) return;
  OrvalisMainThreadDispatcher::ExecuteUpdate(std::move(entry.mapped()));
  CleanNoUseAction(curAdName);
}

void BaseAdAgent::CleanNoUseAction(std::string_view adName) {
  for (ActionsByAd* actions : {&OnAdShow, &OnAdFail, &OnAdClick}) {
    if (const auto entry = actions->find(adName); entry != actions->end()) entry->second = nullptr;
  }
}

}  // namespace CoreKit::Agent
