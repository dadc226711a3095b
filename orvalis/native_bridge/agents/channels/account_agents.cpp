#include "orvalis/native_bridge/agents/channels/account_agents.h"

#include "orvalis/base/json/parse.h"
#include "orvalis/native_bridge/agents/agent_host.h"
#include "orvalis/native_bridge/agents/channels/internal/channel_info.h"
#include "orvalis/platform/device/console.h"

namespace CoreKit::Agent {

using namespace Orvalis;

namespace {

std::optional<std::string> TextOf(const json::Object& login, std::string_view member) {
  const json::Value* value = login.Find(member);
  return value ? std::optional(value->Text()) : std::nullopt;
}

}  // namespace

void AndroidAccountAgent::callLoginConfirmSuccess(const std::string& extra) {
  Call("callLoginConfirmSuccess", Hub().userInfo()->ToString(), extra);
}

void AndroidAccountAgent::recvRealNameResult(const std::string& arg) {
  Hub().Callback().OnRealNameResult(arg, uid(), *this);
}

void AndroidAccountAgent::recvAddition(const std::string& arg) { Hub().Callback().OnAddition(arg, *this); }

void ShangYouAccountAgent::recvLogin(const std::string& arg) {
  AndroidAccountAgent::recvLogin(arg);

  const json::Object login = json::Parse(arg).AsObject();
  Hub().Callback().ShowUmpPrivacyForm();

  userId = TextOf(login, "UserId");
  if (!userId || userId->empty()) Hub().Callback().OnSdkAccountIsNull(arg);
  channelUserId = TextOf(login, "ChannelUid");
  loginExtra = TextOf(login, "SdkLoginDetail");
  channelId = TextOf(login, "ChannelId");
  UpdateUserInfo();
}

void ShangYouAccountAgent::UpdateUserInfo() const {
  const auto user = Hub().userInfo();
  if (channelId == std::to_string(static_cast<int>(ChannelInfo::yyb_dj))) {
    user->SetExtra(loginExtra);
    console::Info("setExtra");  // The detail itself is a credential.
  }
  user->SetUserId(channelUserId);
  user->SetThirdPartyUserId(userId);
  console::Info("UserInfo = " + user->ToLogText());
}

}  // namespace CoreKit::Agent
