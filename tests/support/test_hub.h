#pragma once

#include <functional>
#include <string>

#include "orvalis/platform/build_settings.h"
#include "tests/support/test_engine.h"

namespace Orvalis::test {

/// The key that `TestSettings` holds, scrambled, for the common configuration.
inline constexpr const char* kCommonConfigKey = "t3st-k9";

/// Build settings with keys that serve only tests.
BuildSettings TestSettings();

/// Gives the service core's log, JSON and storage facades their agents, for a test that runs without the service core.
void InstallServiceCoreAgents();

struct HubOptions {
  /// The clear text of the packaged common configuration.
  std::string Config = R"({"GameName": "demo", "ChannelName": "official"})";
  BuildSettings Settings = TestSettings();
  /// False leaves `CommonAgent::Init` to the test, or to the module under test.
  bool Start = true;
  /// Gives the runtime a native layer in the place of the sandbox's, as `TestEngine` takes it.
  std::function<void()> NativeLayer;
};

/// A `TestEngine` with build settings, a packaged common configuration and the bundle version 1.4.0, on which the
/// common hub has started. The common log echoes to `Console()`.
class TestHub : public TestEngine {
 public:
  explicit TestHub(HubOptions options = {});

  /// Brings the hub up as at first, from the files as they are now.
  void Restart();

 private:
  void BootHub() const;

  HubOptions options_;
};

}  // namespace Orvalis::test
