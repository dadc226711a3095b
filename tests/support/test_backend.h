#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "orvalis/base/http/client.h"
#include "sandbox/backend/backend.h"
#include "tests/support/test_engine.h"

namespace Orvalis::test {

/// The sandbox backend on the engine's clock, which the library trusts and finds at `kUrl`. Declare it after the
/// engine, and call `Connect` again after a restart.
class TestBackend : public sandbox::Backend {
 public:
  static constexpr TimeSpan kTimeout = 10s;

  explicit TestBackend(TestEngine& engine, const sandbox::Authority& root = sandbox::Authority())
      : Backend(engine.Clock(), root) {
    Connect();
  }

  /// A client like the one that the game's services share, for a test that runs without the service core.
  static std::shared_ptr<http::Client> NewClient(http::Decoding decoding = http::Decoding::GzipAndDeflate,
                                                 const std::string& baseAddress = kUrl);

  static void SetBearer(http::Client& client, const std::string& token);

  /// Opens a session without any account, and gives its token to `client`.
  void SignIn(http::Client& client, std::int64_t uid) { SetBearer(client, Sessions().Open(uid)); }
};

}  // namespace Orvalis::test
