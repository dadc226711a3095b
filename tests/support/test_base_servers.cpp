/*
 * Sets up base servers from the common configuration, and drives frames through the pauses between
 * a client's tries.
 */
#include "tests/support/test_base_servers.h"

#include <optional>

#include "orvalis/common/config/common_config.h"

namespace Orvalis::test {

using Common::CommonConfig;

TestBaseServers::TestBaseServers(TestEngine& hub, const sandbox::Authority& root)
    : BaseServers(hub.Clock(), CommonConfig::Config()->GameName(),
                  CommonConfig::Config()->UseHttps() ? std::optional(root) : std::nullopt),
      hub_(hub) {
  Connect();
}

void TestBaseServers::RunThroughRetries(const std::function<bool()>& condition) {
  constexpr TimeSpan kPause = 500ms;
  while (true) {
    // A pause is known by the next timer being exactly 500 ms away; until then the clock stands
    // still.
    hub_.RunUntil([&] { return condition() || hub_.Runtime().UntilNextTimer() == kPause; });
    if (condition()) return;
    // Moves the clock over the whole pause, so its timer falls due.
    hub_.Frame(kPause);
  }
}

}  // namespace Orvalis::test
