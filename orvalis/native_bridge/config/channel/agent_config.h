#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/text/ordered_map.h"
#include "orvalis/native_bridge/config/sdk_types.h"

namespace CoreKit::Config {

namespace json = Orvalis::json;

/// Named values of an SDK, in the order of the file. They include keys and secrets.
using Parameters = Orvalis::OrderedMap<std::string, std::string>;

/// The native agent that an agent is linked to.
struct ORVALIS_API AndroidAgentInfo {
  AndroidAgentType androidAgent = AndroidAgentType::None;
  std::string version;

  /// "com.orvalis.sdk.agent:googleaccount", or empty for `None`.
  std::string GetAndroidPackageName() const;
  /// "com.orvalis.sdk.agent:googleaccount:1.2.0", or empty for `None`.
  std::string packageNameWithVersion() const;

  static constexpr auto kFields = std::tuple{json::Field("androidAgent", &AndroidAgentInfo::androidAgent).ByName(),
                                             json::Field("version", &AndroidAgentInfo::version)};
};

/// One ad placement.
struct ORVALIS_API AdConfig {
  AdType adType = AdType::RewardVideo;
  /// The game's name for it.
  std::string adName;
  /// The ad network's ids of the placement and of its scenario.
  std::string adId;
  std::string sceneId;

  static constexpr auto kFields =
      std::tuple{json::Field("adType", &AdConfig::adType).ByName(), json::Field("adName", &AdConfig::adName),
                 json::Field("adId", &AdConfig::adId), json::Field("sceneId", &AdConfig::sceneId)};
};

struct AccountAgentConfig;
struct AdAgentConfig;
struct SpecialAgentConfig;

/// What the hub creates one agent from.
struct ORVALIS_API AgentConfig {
  using Subtypes = json::Subtypes<AccountAgentConfig, AdAgentConfig, SpecialAgentConfig>;
  using HostAgent = std::variant<HostAccountAgent, HostAdAgent, HostSpecialAgent>;

  virtual ~AgentConfig() = default;

  /// The login or SDK kind that the agent serves.
  UniversalSdkType universalType = UniversalSdkType::Unknown;
  std::optional<AndroidAgentInfo> androidAgentInfo;
  /// Sent to the native agent when it is linked. None only where the file says null.
  std::optional<Parameters> sdkParams = Parameters();

  virtual HostAgent hostAgentEnum() const = 0;

  /// The agent's class in `CoreKit::Agent`.
  std::string hostAgentName() const;

  /// A new record for the empty agent of that kind, which is never linked.
  template <std::derived_from<AgentConfig> T>
  static std::shared_ptr<T> GetEmptyConfig() {
    auto config = std::make_shared<T>();
    config->hostAgent = T::kEmptyAgent;
    config->androidAgentInfo.emplace();
    return config;
  }

  static constexpr auto kFields = std::tuple{json::Field("universalType", &AgentConfig::universalType),
                                             json::Field("androidAgentInfo", &AgentConfig::androidAgentInfo),
                                             json::Field("sdkParams", &AgentConfig::sdkParams)};
};

/// What the three kinds have in common. `EmptyAgent` belongs to the enumeration that names the kind's classes.
template <class Self, auto EmptyAgent>
struct ORVALIS_API AgentConfigOf : AgentConfig {  // NOLINT(bugprone-crtp-constructor-accessibility): a plain record
  static constexpr auto kEmptyAgent = EmptyAgent;

  decltype(EmptyAgent) hostAgent{};

  HostAgent hostAgentEnum() const final { return hostAgent; }

  static std::shared_ptr<Self> Empty() { return GetEmptyConfig<Self>(); }

  static constexpr auto kFields =
      std::tuple_cat(std::tuple{json::Field("hostAgent", &AgentConfigOf::hostAgent)}, AgentConfig::kFields);
};

struct ORVALIS_API AccountAgentConfig : AgentConfigOf<AccountAgentConfig, HostAccountAgent::EmptyAccountAgent> {};

struct ORVALIS_API AdAgentConfig : AgentConfigOf<AdAgentConfig, HostAdAgent::EmptyAdAgent> {
  std::vector<AdConfig> ads;

  static constexpr auto kFields =
      std::tuple_cat(AgentConfigOf::kFields, std::tuple{json::Field("ads", &AdAgentConfig::ads)});
};

struct ORVALIS_API SpecialAgentConfig : AgentConfigOf<SpecialAgentConfig, HostSpecialAgent::EmptySpecialAgent> {};

}  // namespace CoreKit::Config
