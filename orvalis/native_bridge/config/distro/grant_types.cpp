#include "orvalis/native_bridge/config/distro/grant_types.h"

namespace CoreKit::Config {

std::shared_ptr<PasswordAuthGrantType> GrantTypesExtension::GetPasswordAuth(
    const std::optional<GrantTypeList>& grantTypes) {
  if (!grantTypes) return nullptr;
  for (const auto& grantType : *grantTypes) {
    if (grantType && IsPasswordAuth(*grantType)) return std::dynamic_pointer_cast<PasswordAuthGrantType>(grantType);
  }
  return nullptr;
}

}  // namespace CoreKit::Config
