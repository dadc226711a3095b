#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

#include "orvalis/base/type_name.h"
#include "orvalis/native_bridge/config/sdk_types.h"

// What the configuration's enumerations and fields tell the build tools about themselves.
namespace CoreKit::Config {
namespace detail {

std::string Declare(const std::type_info& attribute, std::span<const std::string> arguments);

inline std::string Spell(const std::string& key) { return '"' + key + '"'; }

template <Orvalis::NamedEnum E>
std::string Spell(E value) {
  return Orvalis::TypeName<E>() + "." + Orvalis::EnumName(value);
}

}  // namespace detail

/// An attribute that takes a list of keys or of enumeration values.
template <class Self, class Value>
struct ListAttribute {  // NOLINT(bugprone-crtp-constructor-accessibility): a plain record
  std::vector<Value> Values;

  /// As it is written in a declaration: [RequireAppParamAttribute("id", "key")].
  std::string Declaration() const {
    std::vector<std::string> arguments;
    for (const Value& value : Values) arguments.push_back(detail::Spell(value));
    return detail::Declare(typeid(Self), arguments);
  }
};

/// The application parameters that a wrapper SDK needs.
struct RequireAppParamAttribute : ListAttribute<RequireAppParamAttribute, std::string> {};
/// The application parameters that a switch fills in when it is turned on: each key, followed by its default.
struct ToggleDefaultAppParamAttribute : ListAttribute<ToggleDefaultAppParamAttribute, std::string> {};
/// The parameters that a native agent needs.
struct RequireSdkParamAttribute : ListAttribute<RequireSdkParamAttribute, std::string> {};
/// What an SDK needs in the application's manifest.
struct ManifestValueAttribute : ListAttribute<ManifestValueAttribute, std::string> {};
struct ManifestPlaceholdersAttribute : ListAttribute<ManifestPlaceholdersAttribute, std::string> {};

/// The native agents, wrapper SDKs and agents that must be in the build too.
struct RequireAndroidAttribute : ListAttribute<RequireAndroidAttribute, AndroidAgentType> {};
struct RequireHostSdkAttribute : ListAttribute<RequireHostSdkAttribute, HostSdkType> {};
struct RequireAccountAttribute : ListAttribute<RequireAccountAttribute, HostAccountAgent> {};
struct RequireAdAttribute : ListAttribute<RequireAdAttribute, HostAdAgent> {};
struct RequireSpecialAttribute : ListAttribute<RequireSpecialAttribute, HostSpecialAgent> {};

/// The tags that a channel type has without listing them.
struct DefaultTagAttribute : ListAttribute<DefaultTagAttribute, BaseChannelTag> {};

/// Marks an enumeration whose names are channel tags: `ReflectionUtil::Register<GameTag, ChannelTagAttribute>()`.
struct ChannelTagAttribute {};

/// The field is edited as a list of channel tags. Main thread only.
struct ChannelTagsGUIAttribute {
  /// The names of `BaseChannelTag`, and then of every other marked enumeration.
  static std::vector<std::string> Tags();

  /// The place in `Tags`, ignoring case, or -1.
  static int GetTagIndex(std::string_view tag);
};

// Hints on how the editor draws a field.
struct ChannelNameGUIAttribute {};
struct HostSdkInfosGUIAttribute {};
struct SdkParamAttribute {};
struct AppParamAttribute {};
struct ActivateAttribute {};
struct LimitChangeTextAttribute {};

struct ConfigLabelTextAttribute {
  std::string Text;
};

struct ConfigPropertyOrderAttribute {
  std::int32_t Order = 0;
};

/// The field holds the path of a resource of this kind.
struct ResourceFieldAttribute {
  std::string ResourceType;
};

using Attribute =
    std::variant<RequireAppParamAttribute, ToggleDefaultAppParamAttribute, RequireSdkParamAttribute,
                 ManifestValueAttribute, ManifestPlaceholdersAttribute, RequireAndroidAttribute,
                 RequireHostSdkAttribute, RequireAccountAttribute, RequireAdAttribute, RequireSpecialAttribute,
                 DefaultTagAttribute, ChannelTagsGUIAttribute, ChannelNameGUIAttribute, HostSdkInfosGUIAttribute,
                 SdkParamAttribute, AppParamAttribute, ActivateAttribute, LimitChangeTextAttribute,
                 ConfigLabelTextAttribute, ConfigPropertyOrderAttribute, ResourceFieldAttribute>;

std::vector<Attribute> AttributesOf(ChannelType channel);
std::vector<Attribute> AttributesOf(HostSdkType sdk);
std::vector<Attribute> AttributesOf(AndroidAgentType agent);

/// For a field of `SdkConfigBuild` or `AgentConfig`, by its JSON name.
std::vector<Attribute> AttributesOfField(std::string_view name);

/// The first one of that class.
template <class A>
std::optional<A> FindAttribute(const std::vector<Attribute>& attributes) {
  for (const Attribute& attribute : attributes) {
    if (const A* match = std::get_if<A>(&attribute)) return *match;
  }
  return std::nullopt;
}

/// Makes the configuration's marked types known to `ReflectionUtil`.
void RegisterConfigTypes();

}  // namespace CoreKit::Config
