#include "orvalis/native_bridge/agents/base_account_agent.h"

#include "orvalis/native_bridge/agents/agent_host.h"

namespace CoreKit::Agent {

void BaseAccountAgent::recvLogin(const std::string& arg) { Hub().Callback().OnLogin(arg, *this); }

void BaseAccountAgent::recvLoginFail(const std::string& arg) {
  Hub().Callback().OnLoginFail(SdkError("DefaultError", arg), *this);
}

void BaseAccountAgent::recvLogout(const std::string&) {
  Hub().ResetUserInfo();
  Hub().Callback().OnLogout(*this);
}

void BaseAccountAgent::recvSwitchUser(const std::string& arg) { Hub().Callback().OnSwitchUser(arg, *this); }

}  // namespace CoreKit::Agent
