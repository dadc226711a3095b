#include "orvalis/accounts/sdk/account_sdk_config.h"

#include <utility>

#include "orvalis/base/error.h"

namespace Orvalis::Services::Accounts {
namespace {

using CoreKit::Config::EditableKind;
using CoreKit::Config::ProfileField;

std::shared_ptr<CoreKit::Config::GameConfig> NotNull(std::shared_ptr<CoreKit::Config::GameConfig> config) {
  if (!config) throw ArgumentError("The account configuration needs a game configuration.");
  return config;
}

/// The record that a file may leave out, created for a rule to be written.
template <class T>
T& Ensure(std::optional<T>& record) {
  if (!record) record.emplace();
  return *record;
}

}  // namespace

AccountSdkConfigBuilder::AccountSdkConfigBuilder(std::shared_ptr<CoreKit::Config::GameConfig> config)
    : Config(NotNull(std::move(config))) {}

void AccountSdkConfigBuilder::UsePasswordAuthAccountType(PasswordAuthAccountType accountType) {
  const auto grant = CoreKit::Config::GrantTypesExtension::GetPasswordAuth(Config->Distro.GrantTypes);
  if (!grant) return;
  grant->AllowLogin = accountType;
  Ensure(grant->AllowRegister).AccountType = accountType;

  const auto makeEditable = [&](std::optional<ProfileField> CoreKit::Config::Profiles::* field) {
    Ensure(Ensure(Config->Distro.Profiles).*field).Editable = EditableKind::Always;
  };
  if (accountType == PasswordAuthAccountType::Phone) makeEditable(&CoreKit::Config::Profiles::Phone);
  if (accountType == PasswordAuthAccountType::Email) makeEditable(&CoreKit::Config::Profiles::Email);
}

void AccountSdkConfigBuilder::DisableProfileFieldByPasswordAccountType(PasswordAuthAccountType accountType) {
  const auto field = accountType == PasswordAuthAccountType::Phone   ? &CoreKit::Config::Profiles::Phone
                     : accountType == PasswordAuthAccountType::Email ? &CoreKit::Config::Profiles::Email
                                                                     : nullptr;
  if (!field) return;
  Ensure(Ensure(Config->Distro.Profiles).*field).Editable = EditableKind::Never;
}

void AccountSdkConfigBuilder::UseComplexPasswordCheck(bool value) {
  Ensure(Config->Distro.AdditionalRules).UseComplexPasswordCheck = value;
}

std::shared_ptr<CoreKit::Config::GameConfig> AccountSdkConfigBuilder::Build(
    std::shared_ptr<CoreKit::Config::GameConfig> config, const std::function<void(AccountSdkConfigBuilder&)>& options) {
  AccountSdkConfigBuilder builder(std::move(config));
  if (options) options(builder);
  return builder.Config;
}

}  // namespace Orvalis::Services::Accounts
