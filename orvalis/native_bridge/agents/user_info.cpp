#include "orvalis/native_bridge/agents/user_info.h"

#include "orvalis/base/json/json.h"

namespace CoreKit::Sdk::Agent::Param {

using namespace Orvalis;

UserInfo& UserInfo::SetUserInfoProperties(const UserInfoProperties& update) {
  const auto merge = [](std::optional<std::string>& member, const std::string& value) {
    if (!value.empty()) member = value;
  };
  merge(RoleId, update.RoleId);
  merge(RoleName, update.RoleName);
  merge(ServerId, update.ServerId);
  merge(ServerName, update.ServerName);
  merge(RoleLevel, update.RoleLevel);
  return *this;
}

std::string UserInfo::ToString() const { return json::Write(*this, json::Layout::Indented); }

std::string UserInfo::ToLogText() const {
  json::Value record = json::ToValue(*this);
  record.AsObject().Erase("Extra");
  return json::Print(record, json::Layout::Indented);
}

}  // namespace CoreKit::Sdk::Agent::Param
