#include "orvalis/native_bridge/config/channel/sdk_config.h"

#include <algorithm>

#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/native_bridge/config/tooling/internal/attributes.h"
#include "orvalis/platform/device/device.h"

namespace CoreKit::Config {
namespace {

namespace text = Orvalis::text;

std::string Trimmed(std::string_view value) { return std::string(text::Trim(value)); }

std::vector<std::string> CollectTags(const SdkConfig& config) {
  std::vector<std::string> tags;
  const auto add = [&](const std::string& tag) {
    if (std::ranges::find(tags, tag) == tags.end()) tags.push_back(tag);
  };
  std::ranges::for_each(config.tags, add);
  if (const auto defaults = FindAttribute<DefaultTagAttribute>(AttributesOf(config.channelType))) {
    for (const BaseChannelTag tag : defaults->Values) add(Orvalis::EnumName(tag));
  }
  return tags;
}

void AddBundles(const auto& agentConfigs, std::vector<std::string>& bundles) {
  for (const auto& config : agentConfigs) {
    if (!config || !config->androidAgentInfo) continue;
    std::string bundle = config->androidAgentInfo->packageNameWithVersion();
    if (!bundle.empty()) bundles.push_back(std::move(bundle));
  }
}

}  // namespace

std::string HostSdkInfo::HostPackageName() const {
  return "com.orvalis.sdk.wrapper." + text::ToLower(Orvalis::EnumName(sdkType));
}

std::string HostSdkInfo::HostPackageNameWithVersion() const {
  return text::IsBlank(version) ? HostPackageName() : HostPackageName() + "@" + version;
}

const std::vector<std::string>& SdkConfig::FinalTags() const {
  if (!finalTags_ || Orvalis::device::IsEditor()) finalTags_ = CollectTags(*this);
  return *finalTags_;
}

bool SdkConfig::HasTag(std::string_view tag) const {
  return std::ranges::any_of(FinalTags(), [&](const std::string& each) { return text::EqualsIgnoreCase(each, tag); });
}

void SdkConfig::Trim() {
  packageName = Trimmed(packageName);
  Parameters trimmed;
  for (const auto& [key, value] : appParams) trimmed.insert_or_assign(Trimmed(key), Trimmed(value));
  appParams = std::move(trimmed);
}

void SdkConfigBuild::Trim() {
  SdkConfig::Trim();
  for (std::string* path : {&legacyIcon, &roundIcon, &adptiveForeground, &adptiveBackground, &cornerSign}) {
    *path = Trimmed(*path);
  }
}

std::vector<std::string> SdkConfigBuild::GetSdkWrapperBundles() const {
  std::vector<std::string> bundles;
  AddBundles(accountAgentConfigs, bundles);
  AddBundles(adAgentConfigs, bundles);
  AddBundles(specialAgentConfigs, bundles);
  return bundles;
}

std::vector<std::string> SdkConfigBuild::GetSdkWrapperNames() const {
  std::vector<std::string> names = GetSdkWrapperBundles();
  for (std::string& name : names) name.resize(name.find(':'));
  return names;
}

}  // namespace CoreKit::Config
