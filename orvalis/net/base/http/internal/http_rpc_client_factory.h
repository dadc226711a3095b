#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "orvalis/common/hub/singleton.h"
#include "orvalis/net/base/http/internal/async_rpc_http_agent.h"
#include "orvalis/net/construct.h"
#include "orvalis/net/log.h"

namespace Orvalis::Net::Http {

/// Makes agents of an injected kind, at first `AsyncRpcHttpAgent`. Safe from any thread.
class HttpRpcClientFactory final : public Common::Singleton<HttpRpcClientFactory> {
 public:
  /// A kind that is no `IAsyncRpcHttpAgent` is refused with an error in the log.
  template <class Kind>
  void Inject() {
    if constexpr (std::derived_from<Kind, IAsyncRpcHttpAgent>) {
      kind_ = &kConstructors<Kind>;
    } else {
      LogError("HttpClientFactory get no concrete INetPack");
    }
  }

  /// An agent for absolute URLs only, and one for a server. Each throws `ArgumentError` if the kind cannot be built so.
  std::shared_ptr<IAsyncRpcHttpAgent> Create() const { return kind_.load()->Unbound(); }
  std::shared_ptr<IAsyncRpcHttpAgent> Create(std::string ip, std::uint16_t port) const {
    return kind_.load()->Bound(std::move(ip), port);
  }

 private:
  struct Constructors {
    std::unique_ptr<IAsyncRpcHttpAgent> (*Unbound)();
    std::unique_ptr<IAsyncRpcHttpAgent> (*Bound)(std::string, std::uint16_t);
  };

  template <class Kind>
  static constexpr Constructors kConstructors{Construct<IAsyncRpcHttpAgent, Kind>, Construct<IAsyncRpcHttpAgent, Kind>};

  std::atomic<const Constructors*> kind_ = &kConstructors<AsyncRpcHttpAgent>;
};

}  // namespace Orvalis::Net::Http
