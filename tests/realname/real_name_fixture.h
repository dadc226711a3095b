#pragma once

#include <memory>
#include <string>

#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/common/config/common_wrapper.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/realname/records/real_name_wrapper.h"
#include "tests/support/test_hub.h"

namespace Orvalis::test {

/// A device whose record key is "official_dev-1".
class TestDeviceRecord final : public Common::CommonWrapper {
 public:
  std::string DeviceId() const override { return "dev-1"; }
  std::string ChannelName_DeviceId() const override { return "official_dev-1"; }
};

/// The key of the rule files in tests, and the content network's host.
inline constexpr const char* kRuleKey = "rn-k3y7";
inline constexpr const char* kRuleContentUrl = "https://content.orvalis.test";

/// The tests' common configuration with `UseHttps`, so that the base servers, which take identity data, speak TLS.
inline constexpr const char* kHttpsConfig = R"({"GameName": "demo", "ChannelName": "official", "UseHttps": true})";

/// The test settings, with the real-name module's, and the default configuration on TLS.
inline HubOptions RealNameOptions(HubOptions options = {}) {
  if (options.Config == HubOptions().Config) options.Config = kHttpsConfig;
  constexpr const char* kPassPhrase = "rule-pass";
  options.Settings.RealName.RuleKey = {crypto::XorScramble(kRuleKey, kPassPhrase), kPassPhrase};
  if (options.Settings.RealName.RuleContentUrl.empty()) options.Settings.RealName.RuleContentUrl = kRuleContentUrl;
  options.Settings.RealName.PolicyUrl = "https://policy.orvalis.test/1";
  options.Settings.RealName.PolicyUrlExtra = "https://policy.orvalis.test/2";
  options.Settings.RealName.SupportUrl = "https://support.orvalis.test/";
  return options;
}

/// Made-up identity numbers with valid check characters.
namespace ids {
inline constexpr const char* kBorn2010June15 = "110105201006151234";
inline constexpr const char* kBorn1999 = "44030619990101001x";
inline constexpr const char* kBorn1990 = "11010519900101007X";
inline constexpr const char* kBorn2012 = "110105201201010031";
}  // namespace ids

/// A started common hub with the default rules, the test device and the base wrapper installed. Local time is UTC+8,
/// and it is Monday 2024-03-04 12:00 there.
struct RealNameHub {
  explicit RealNameHub(HubOptions options = {}) : hub(RealNameOptions(std::move(options))) { Install(); }

  void Install() {
    // The private files folder that the device reports.
    hub.Native().Activity().Answer("getFilesDir",
                                   &hub.Native().NewObject("File").Answer("toString", FilesFolder().string()));
    Common::CommonWrapper::SetWrapper(std::make_shared<TestDeviceRecord>(), true);
    RealName::Config::RealNameConfig::SetConfig(RealName::Config::RealNameConfig::GetDefaultConfig(), true);
    RealName::RealNameWrapper::SetWrapper(wrapper, true);
  }

  /// Ends the runtime and starts a new one on the same files, as a new launch does.
  void Restart() {
    hub.Restart();
    wrapper = std::make_shared<RealName::RealNameWrapper>();
    Install();
  }

  std::filesystem::path FilesFolder() const { return hub.DataFolder() / "files"; }

  RealName::Config::RealNameConfig& Rules() { return *RealName::Config::RealNameConfig::Config(); }

  TestHub hub;
  std::shared_ptr<RealName::RealNameWrapper> wrapper = std::make_shared<RealName::RealNameWrapper>();
};

}  // namespace Orvalis::test
