/*
 * Holds the real-name agent in a slot of the current `Runtime`, so the rules reach it only through
 * the interface; a later install replaces the earlier one, and installing null makes `Current()`
 * throw again.
 */
#include "orvalis/realname/rules/internal/agent_port.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"

namespace Orvalis::RealName {
namespace {

struct Installed {
  std::shared_ptr<IAgentPort> Agent;
};

}  // namespace

std::shared_ptr<IAgentPort> IAgentPort::Current() {
  if (auto agent = Runtime::Current().Slot<Installed>().Agent) return agent;
  throw InvalidOperationError("The real-name agent has not started.");
}

void IAgentPort::Install(std::shared_ptr<IAgentPort> agent) {
  Runtime::Current().Slot<Installed>().Agent = std::move(agent);
}

}  // namespace Orvalis::RealName
