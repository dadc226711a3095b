#include "sandbox/backend/services/configuration.h"

#include <utility>

#include "sandbox/backend/call.h"

namespace Orvalis::sandbox {

ConfigurationService::ConfigurationService(Site& site) : site_(site) {
  for (const char* method : {"GET", "POST"}) {
    site.On(method, "/Configurator/Configurations", Access::Anyone, [this](const Call&) {
      return Ok(boost::json::object{{"configurations", boost::json::serialize(boost::json::value_from(sections_))}});
    });
  }
}

void ConfigurationService::Set(const std::string& section, const std::string& key, std::string value) {
  const auto lock = site_.Lock();
  sections_[section][key] = std::move(value);
}

}  // namespace Orvalis::sandbox
