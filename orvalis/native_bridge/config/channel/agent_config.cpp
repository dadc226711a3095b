#include "orvalis/native_bridge/config/channel/agent_config.h"

#include "orvalis/base/text/ascii.h"

namespace CoreKit::Config {

std::string AndroidAgentInfo::GetAndroidPackageName() const {
  if (androidAgent == AndroidAgentType::None) return {};
  return "com.orvalis.sdk.agent:" + Orvalis::text::ToLower(Orvalis::EnumName(androidAgent));
}

std::string AndroidAgentInfo::packageNameWithVersion() const {
  const std::string name = GetAndroidPackageName();
  return name.empty() ? name : name + ":" + version;
}

std::string AgentConfig::hostAgentName() const {
  return std::visit([](auto agent) { return Orvalis::EnumName(agent); }, hostAgentEnum());
}

}  // namespace CoreKit::Config
