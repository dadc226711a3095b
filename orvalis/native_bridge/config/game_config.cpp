#include "orvalis/native_bridge/config/game_config.h"

#include <algorithm>

#include "orvalis/base/text/unicode.h"

namespace CoreKit::Config {
namespace {

UniversalSdkType SdkTypeOfAccount(PasswordAuthAccountType account) {
  switch (account) {
    case PasswordAuthAccountType::Email:
    case PasswordAuthAccountType::PhoneAndEmail:
      return UniversalSdkType::Email;
    case PasswordAuthAccountType::Phone:
      return UniversalSdkType::Phone;
  }
  return UniversalSdkType::Unknown;
}

UniversalSdkType SdkTypeOfLoginName(std::string_view name) {
  const auto logins = Orvalis::EnumEntries<LoginType>();
  const auto login = std::ranges::find(logins, name, &Orvalis::EnumEntry::Name);
  if (login == logins.end()) return UniversalSdkType::Unknown;

  const auto type = static_cast<LoginType>(login->Value);
  if (type == LoginType::Sms || type == LoginType::AppleGameCenter) return UniversalSdkType::Unknown;
  return Orvalis::ParseEnum<UniversalSdkType>(name).value_or(UniversalSdkType::Unknown);
}

}  // namespace

UniversalSdkType GameConfig::GetDefaultGrantTypeKey() const {
  if (!Distro.GrantTypes || Distro.GrantTypes->empty()) return UniversalSdkType::Unknown;
  return GetSdkTypeFromGrantType(Distro.GrantTypes->front().get());
}

std::optional<std::vector<UniversalSdkType>> GameConfig::GetAllGrantTypeKey() const {
  if (!Distro.GrantTypes) return std::nullopt;
  std::vector<UniversalSdkType> keys;
  for (const auto& grantType : *Distro.GrantTypes) keys.push_back(GetSdkTypeFromGrantType(grantType.get()));
  return keys;
}

UniversalSdkType GameConfig::GetSdkTypeFromGrantType(const IGrantType* grantType) {
  if (!grantType) return UniversalSdkType::Unknown;
  if (!GrantTypesExtension::IsPasswordAuth(*grantType)) return SdkTypeOfLoginName(grantType->Type);
  const auto* password = dynamic_cast<const PasswordAuthGrantType*>(grantType);
  return password ? SdkTypeOfAccount(password->AllowLogin) : UniversalSdkType::Unknown;
}

void GameConfig::Trim() {
  for (std::string* field : {&Id, &Name, &Version}) *field = std::string(Orvalis::text::Trim(*field));
}

}  // namespace CoreKit::Config
