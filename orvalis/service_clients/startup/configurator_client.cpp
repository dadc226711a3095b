/*
 * Fetches one `ConfigurationInfo` from a single path, by an empty Post or a Get, and leaves the
 * JSON text inside it unparsed.
 */
#include "orvalis/service_clients/startup/configurator_client.h"

namespace Orvalis::Configurator::V1 {

Task<ConfigurationInfo> ConfiguratorClient::ConfigurationsPostAsync(std::stop_token stop) {
  return Post<ConfigurationInfo>("/Configurator/Configurations", stop);
}

Task<ConfigurationInfo> ConfiguratorClient::ConfigurationsGetAsync(std::stop_token stop) {
  return Get<ConfigurationInfo>("/Configurator/Configurations", stop);
}

}  // namespace Orvalis::Configurator::V1
