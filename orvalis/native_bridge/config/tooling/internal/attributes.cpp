#include "orvalis/native_bridge/config/tooling/internal/attributes.h"

#include <fmt/core.h>

#include <algorithm>

#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/native_bridge/reflection/internal/reflection_util.h"

namespace CoreKit::Config {
namespace {

template <class A>
std::vector<Attribute> One(decltype(A::Values) values) {
  return {A{{std::move(values)}}};
}

}  // namespace

std::string detail::Declare(const std::type_info& attribute, std::span<const std::string> arguments) {
  return fmt::format("[{}({})]", Orvalis::TypeName(attribute), Orvalis::text::Join(arguments, ", "));
}

std::vector<std::string> ChannelTagsGUIAttribute::Tags() {
  std::vector<std::string> tags;
  const auto addNames = [&](std::span<const Orvalis::EnumEntry> entries) {
    for (const Orvalis::EnumEntry& entry : entries) tags.emplace_back(entry.Name);
  };
  // Listed whether or not it is registered, since the build tools start no module.
  addNames(Orvalis::EnumEntries<BaseChannelTag>());
  for (const Util::TypeInfo& type : Util::ReflectionUtil::GetAllTypesWithAttribute<ChannelTagAttribute>()) {
    if (type.Id != typeid(BaseChannelTag)) addNames(type.Enumerators);
  }
  return tags;
}

int ChannelTagsGUIAttribute::GetTagIndex(std::string_view tag) {
  const std::vector<std::string> tags = Tags();
  const auto found =
      std::ranges::find_if(tags, [&](const std::string& each) { return Orvalis::text::EqualsIgnoreCase(each, tag); });
  return found == tags.end() ? -1 : static_cast<int>(found - tags.begin());
}

std::vector<Attribute> AttributesOf(ChannelType channel) {
  switch (channel) {
    case ChannelType::IOS:
    case ChannelType::GooglePlay:
      return One<DefaultTagAttribute>({BaseChannelTag::International});
    case ChannelType::ShangYou:
      return One<DefaultTagAttribute>({BaseChannelTag::Polymerize});
    default:
      return {};
  }
}

std::vector<Attribute> AttributesOf(HostSdkType sdk) {
  if (sdk == HostSdkType::KTPlay) return One<RequireAppParamAttribute>({"ktplay_appkey", "ktplay_appsecret"});
  return {};
}

std::vector<Attribute> AttributesOf(AndroidAgentType agent) {
  if (agent != AndroidAgentType::BiliBiliAccount) return {};
  return One<RequireSdkParamAttribute>(
      {"appId", "appKey", "serverId", "serverName", "merchantId", "scheme", "orderUrl"});
}

std::vector<Attribute> AttributesOfField(std::string_view name) {
  // The defaults are blank because the HTTP-DNS credentials belong to each build.
  if (name == "usePDns") {
    return One<ToggleDefaultAppParamAttribute>({"accountID", "", "accessKeyId", "", "accessKeySecret", ""});
  }
  if (name == "tags") return {ChannelTagsGUIAttribute()};
  if (name == "appParams") return {AppParamAttribute()};
  if (name == "sdkParams") return {SdkParamAttribute()};
  if (name == "hostSdks") return {HostSdkInfosGUIAttribute()};
  if (name == "activated") return {ActivateAttribute()};
  for (const auto* icon : {"legacyIcon", "roundIcon", "adptiveForeground", "adptiveBackground", "cornerSign"}) {
    if (name == icon) return {ResourceFieldAttribute{"Texture"}};
  }
  return {};
}

void RegisterConfigTypes() { Util::ReflectionUtil::Register<BaseChannelTag, ChannelTagAttribute>(); }

}  // namespace CoreKit::Config
