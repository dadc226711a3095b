#pragma once

#include "orvalis/base/api.h"
#include "orvalis/base/async/observable.h"
#include "orvalis/base/error.h"
#include "orvalis/native_bridge/hub/agent_hub.h"

namespace Orvalis::Services::Core {

/// Holds the agent hub for the service core and the account module, and lets the start wait for it.
class ORVALIS_API AgentAdaptor {
 public:
  /// A poll found the hub not ready.
  struct EnsureAgentHubInitializedRetryException : Error {
    EnsureAgentHubInitializedRetryException() : Error("EnsureAgentHubInitializedRetryException") {}
  };

  /// Creates the hub unless it is there. Main thread only.
  AgentAdaptor() : AgentHub(&CoreKit::AgentHub::Instance()) {}

  /// Polls the hub up to 30 times, half a second of game time apart, and yields whether it became ready. It never
  /// fails. The first poll runs on the subscriber's thread, the others on the main thread.
  Observable<bool> EnsureInitialized() const;

  /// Only writes "Login" to the console.
  void Login() const;

  const Handle<CoreKit::AgentHub> AgentHub;
};

}  // namespace Orvalis::Services::Core
