#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "orvalis/accounts/sdk/account_sdk_config.h"
#include "orvalis/accounts/state/records.h"

namespace Orvalis::Services::Accounts {
namespace {

using CoreKit::Config::EditableKind;
using CoreKit::Config::GameConfig;
using CoreKit::Config::NativeAuthGrantType;
using CoreKit::Config::PasswordAuthAccountType;
using CoreKit::Config::PasswordAuthGrantType;

/// A distribution file that names nothing but its grants: no profiles, rules or registration.
std::shared_ptr<GameConfig> Distro(bool withPassword) {
  auto config = std::make_shared<GameConfig>();
  config->Distro.GrantTypes.emplace();
  config->Distro.GrantTypes->push_back(std::make_shared<NativeAuthGrantType>("Guest"));
  if (withPassword) config->Distro.GrantTypes->push_back(std::make_shared<PasswordAuthGrantType>());
  return config;
}

const PasswordAuthGrantType& PasswordGrant(const GameConfig& config) {
  return *CoreKit::Config::GrantTypesExtension::GetPasswordAuth(config.Distro.GrantTypes);
}

TEST(AccountSdkConfigBuilder, CreatesTheRecordsThatARuleNeeds) {
  const auto config = AccountSdkConfigBuilder::Build(Distro(true), [](AccountSdkConfigBuilder& builder) {
    builder.UsePasswordAuthAccountType(PasswordAuthAccountType::Phone);
    builder.DisableProfileFieldByPasswordAccountType(PasswordAuthAccountType::Email);
    builder.UseComplexPasswordCheck(true);
  });

  EXPECT_EQ(PasswordGrant(*config).AllowLogin, PasswordAuthAccountType::Phone);
  EXPECT_EQ(PasswordGrant(*config).AllowRegister->AccountType, PasswordAuthAccountType::Phone);
  EXPECT_EQ(config->Distro.Profiles->Phone->Editable, EditableKind::Always);
  EXPECT_EQ(config->Distro.Profiles->Email->Editable, EditableKind::Never);
  EXPECT_TRUE(config->Distro.AdditionalRules->UseComplexPasswordCheck);
}

TEST(AccountSdkConfigBuilder, LeavesTheProfilesForBothKindsAndEverythingWithoutAPasswordGrant) {
  auto both = Distro(true);
  AccountSdkConfigBuilder(both).UsePasswordAuthAccountType(PasswordAuthAccountType::PhoneAndEmail);
  EXPECT_EQ(PasswordGrant(*both).AllowLogin, PasswordAuthAccountType::PhoneAndEmail);
  EXPECT_FALSE(both->Distro.Profiles);

  auto none = Distro(false);
  AccountSdkConfigBuilder(none).UsePasswordAuthAccountType(PasswordAuthAccountType::Email);
  AccountSdkConfigBuilder(none).DisableProfileFieldByPasswordAccountType(PasswordAuthAccountType::PhoneAndEmail);
  EXPECT_FALSE(none->Distro.Profiles);
  EXPECT_THROW(AccountSdkConfigBuilder(nullptr), ArgumentError);
}

TEST(User, TakesInOnlyTheBanDetailsThatAreNumbers) {
  struct Row {
    Core::ErrorDetails Details;
    std::int64_t TimeLeft;
    std::int64_t Id;
  };
  for (const Row& row :
       {Row{{{"timeLeft", "3600"}, {"uid", "42"}}, 3600, 42}, Row{{{"timeLeft", "soon"}, {"uid", "4x2"}}, -1, 7},
        Row{{{"timeLeft", std::nullopt}}, -1, 7}, Row{{}, -1, 7}}) {
    Sdk::User user{.Id = 7};
    user.MarkBanned(row.Details);
    EXPECT_TRUE(user.Banned);
    EXPECT_EQ(user.RemainingBanTime, row.TimeLeft);
    EXPECT_EQ(user.Id, row.Id);
  }
}

}  // namespace
}  // namespace Orvalis::Services::Accounts
