#pragma once

#include <functional>
#include <memory>

#include "orvalis/base/api.h"
#include "orvalis/native_bridge/config/game_config.h"
#include "orvalis/service_core/service_core.h"

namespace Orvalis::Services::Accounts {

/// What the account module starts on.
struct ORVALIS_API AccountSdkConfig {
  std::shared_ptr<Core::OrvalisServiceCore> Core;
  std::shared_ptr<CoreKit::Config::GameConfig> Config;
};

/// Adjusts the distribution's account rules in place, before the bootstrap reads them. Records that the file leaves
/// out are created where a rule is written.
class ORVALIS_API AccountSdkConfigBuilder {
 public:
  using PasswordAuthAccountType = CoreKit::Config::PasswordAuthAccountType;

  /// Throws `ArgumentError` for null.
  explicit AccountSdkConfigBuilder(std::shared_ptr<CoreKit::Config::GameConfig> config);

  /// Lets the password grant log in and register only such accounts, and makes their profile field editable. Does
  /// nothing without a password grant. `PhoneAndEmail` leaves the profile fields as they are.
  void UsePasswordAuthAccountType(PasswordAuthAccountType accountType);
  /// Makes the profile field of a phone or an e-mail account fixed. `PhoneAndEmail` changes nothing.
  void DisableProfileFieldByPasswordAccountType(PasswordAuthAccountType accountType);
  /// New passwords must mix cases and hold a digit or a symbol.
  void UseComplexPasswordCheck(bool value);

  /// Runs `options` on a builder of `config`, and gives the same configuration back.
  static std::shared_ptr<CoreKit::Config::GameConfig> Build(
      std::shared_ptr<CoreKit::Config::GameConfig> config,
      const std::function<void(AccountSdkConfigBuilder&)>& options);

  const std::shared_ptr<CoreKit::Config::GameConfig> Config;
};

}  // namespace Orvalis::Services::Accounts
