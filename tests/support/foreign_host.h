#pragma once

#include <string>

#include "sandbox/server/server.h"

namespace Orvalis::test {

/// A host that lies outside every pinned domain, such as an attacker could hold a certificate for, at `kUrl` over
/// HTTPS. It answers every request with "{}" and records what reached it. Call `Connect` again after a restart.
class ForeignHost : public sandbox::Server {
 public:
  static constexpr const char* kHost = "elsewhere.test";
  static constexpr const char* kUrl = "https://elsewhere.test";

  /// Its certificate comes from `root`, which the runtime must trust.
  explicit ForeignHost(const sandbox::Authority& root);

  /// Makes the current runtime find `kHost` here.
  void Connect() const;
};

}  // namespace Orvalis::test
