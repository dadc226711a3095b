#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/service_clients/pipeline/service_client.h"

namespace Orvalis::Configurator::V1 {

struct ORVALIS_API ConfigurationInfo {
  std::optional<std::string> GameVersion{};
  /// JSON text, unchecked: an object of sections, each an object of texts.
  std::optional<std::string> Configurations{};

  static constexpr auto kFields =
      std::tuple{json::Field("gameVersion", &ConfigurationInfo::GameVersion).Optional(),
                 json::Field("configurations", &ConfigurationInfo::Configurations).Optional()};
};

/// Fetches the game's remote configuration, by either method.
class ORVALIS_API ConfiguratorClient : public Services::ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  virtual Task<ConfigurationInfo> ConfigurationsPostAsync(std::stop_token stop = {});
  virtual Task<ConfigurationInfo> ConfigurationsGetAsync(std::stop_token stop = {});
};

}  // namespace Orvalis::Configurator::V1
