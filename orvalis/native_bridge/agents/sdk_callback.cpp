#include "orvalis/native_bridge/agents/sdk_callback.h"

#include <fmt/core.h>

#include "orvalis/native_bridge/agents/base_account_agent.h"
#include "orvalis/native_bridge/agents/base_ad_agent.h"

namespace CoreKit {

using Agent::BaseAccountAgent;
using Agent::BaseAdAgent;

std::string ParamLogin::ToString() const {
  const auto show = [](std::string_view member, const std::string& value) {
    return value.empty() ? std::string() : fmt::format(" {}:{}", member, value);
  };
  return "ParamLogin" + show("name", name) + show("uid", uid) + show("email", email) + show("extra", extra);
}

void SdkCallback::OnLogin(const std::string& paramLogin, BaseAccountAgent& agent) const {
  onLogin.Raise(paramLogin, agent);
}

void SdkCallback::OnLoginFail(const SdkError& sdkError, BaseAccountAgent& agent) const {
  onLoginFail.Raise(sdkError, agent);
}

void SdkCallback::OnLogout(BaseAccountAgent& agent) const { onLogout.Raise(agent); }

void SdkCallback::OnSwitchUser(const std::string& loginParam, BaseAccountAgent& agent) const {
  onSwitchUser.Raise(loginParam, agent);
}

void SdkCallback::OnRealNameResult(const std::string& extra, const std::string& uid, BaseAccountAgent& agent) const {
  onRealNameResult.Raise(extra, uid, agent);
}

void SdkCallback::OnAddition(const std::string& extra, BaseAccountAgent& agent) const {
  onAddition.Raise(extra, agent);
}

void SdkCallback::OnAdShow(const std::string& placeId, BaseAdAgent& agent) const { onAdShow.Raise(placeId, agent); }

void SdkCallback::OnAdClose(const std::string& placeId, BaseAdAgent& agent) const { onAdClose.Raise(placeId, agent); }

void SdkCallback::OnAdClick(const std::string& placeId, BaseAdAgent& agent) const { onAdClick.Raise(placeId, agent); }

void SdkCallback::OnAdComplete(const std::string& placeId, BaseAdAgent& agent) const {
  onAdComplete.Raise(placeId, agent);
}

}  // namespace CoreKit
