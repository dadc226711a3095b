#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "orvalis/launcher/sdk/orvalis_sdk.h"
#include "orvalis/launcher/sdk/orvalis_service.h"
#include "tests/accounts/sdk/account_fixture.h"
#include "tests/support/folder_content.h"
#include "tests/support/test_core.h"

namespace Orvalis::test {

using Generated::OrvalisSdkClient::OrvalisService;

/// A store whose players sign in as guests by default.
inline constexpr std::string_view kGuestDistro = Services::Accounts::test::kAccountsDistro;

/// A blended distribution, whose players sign in through the channel's Google agent. The sandbox channel is "11".
inline constexpr std::string_view kBlendedDistro = R"({
  "id": "demo", "name": "Demo", "version": "1.4.0",
  "distro": {"id": "blend", "name": "Blend", "grantTypes": [{"type": "Google"}],
    "subDistroIds": {"11": {"id": "store-11", "name": "Store 11"}},
    "buildConfig": {"accountAgentConfigs": [
      {"hostAgent": "AndroidAccountAgent", "universalType": "Google", "androidAgentInfo": {"androidAgent": "GoogleAccount"}}]}}})";

inline CoreOptions LauncherOptions(std::string_view distro = kGuestDistro) {
  CoreOptions options;
  options.Bridge.Distro = std::string(distro);
  options.Bridge.Common.Settings.ServiceApiUrl = TestBackend::kUrl;
  options.Start = false;
  return options;
}

/// A game on the sandbox whose engine and agent hub have started, with the account views faked. Its services are not
/// started: that is for the game, through `OrvalisSDK` or `OrvalisService`.
class SdkGame : public TestCore {
 public:
  explicit SdkGame(CoreOptions options = LauncherOptions()) : TestCore(std::move(options)) {
    AccountViews::Install(views);
    TestBridge::Start();
  }

  using AccountViews = Services::Accounts::AccountViews;
  const std::shared_ptr<Services::Accounts::test::FakeAccountViews> views =
      std::make_shared<Services::Accounts::test::FakeAccountViews>();

  /// How often the service core has asked whether the agent hub is ready.
  long Polls() {
    return std::ranges::count_if(Console().Lines(),
                                 [](const std::string& line) { return line.starts_with("Called and retrying... "); });
  }
};

}  // namespace Orvalis::test
