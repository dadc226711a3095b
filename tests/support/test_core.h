#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "orvalis/service_core/service_core.h"
#include "sandbox/native/http_dns.h"
#include "tests/support/test_backend.h"
#include "tests/support/test_bridge.h"

namespace Orvalis::test {

struct CoreOptions {
  /// Its `Start` is not read.
  BridgeOptions Bridge;
  std::string Language = "English";
  /// Whether the build pins the backend's root. Its domain is pinned in any case.
  bool PinsBackend = true;
  /// Whether the backend's account host is pinned too, as a build pins its own domain; secrets go to pinned hosts only.
  bool PinsAccountHost = true;
  /// False leaves `Start` to the test.
  bool Start = true;
};

/// A `TestBridge` with the sandbox's backend and HTTP-DNS, on which a service core has started from the
/// packaged distribution configuration, as in a game. Nobody is signed in.
class TestCore : public TestBridge {
 public:
  using ServiceCore = Services::Core::OrvalisServiceCore;

  explicit TestCore(CoreOptions options = {}) : TestCore(std::move(options), sandbox::Authority()) {}

  ServiceCore& Core() { return *core_; }
  /// For a module that holds the core.
  const std::shared_ptr<ServiceCore>& SharedCore() { return core_; }

  TestBackend& Backend() { return backend_; }
  sandbox::Server& Server() { return backend_.Server(); }
  sandbox::HttpDns& Dns() { return *dns_; }

  /// Starts the engine and makes the core. The task is its wait for the agents, which is over if the channel works.
  Task<> Start();

  /// Brings all up as at first, with a new core. The backend keeps what it knows.
  void Restart();

  /// Opens a session without any account, and gives its token to the core's context.
  void SignIn(std::int64_t uid) { core_->Context().SetToken(backend_.Sessions().Open(uid)); }

  using TestBridge::Await;
  template <class T>
  T Await(const Observable<T>& stream) {
    return Await(stream.ToTask());
  }

 private:
  TestCore(CoreOptions options, const sandbox::Authority& root);
  void BootCore();

  CoreOptions options_;
  TestBackend backend_;
  std::optional<sandbox::HttpDns> dns_;
  std::shared_ptr<ServiceCore> core_;
};

}  // namespace Orvalis::test
