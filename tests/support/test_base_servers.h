#pragma once

#include <functional>
#include <utility>

#include "sandbox/rpc/base_servers.h"
#include "tests/support/test_hub.h"

namespace Orvalis::test {

/// The sandbox's base servers for the hub's game and on its clock, where `BaseApi` finds them. Declare them after a hub
/// that has started, and call `Connect` again after a restart.
class TestBaseServers : public sandbox::BaseServers {
 public:
  /// They speak HTTPS if the common configuration has `UseHttps`. Beside a `TestBackend`, pass its `Root()`.
  explicit TestBaseServers(TestEngine& hub, const sandbox::Authority& root = sandbox::Authority());

  /// Runs frames until `condition` holds. The clock moves only over the pauses between two tries, so no request times
  /// out. It does not see a pause while another timer is due sooner.
  void RunThroughRetries(const std::function<bool()>& condition);

  template <class T>
  T AwaitThroughRetries(Task<T> task) {
    RunThroughRetries([&] { return task.IsDone(); });
    return std::move(task).Wait();
  }

 private:
  TestEngine& hub_;
};

}  // namespace Orvalis::test
