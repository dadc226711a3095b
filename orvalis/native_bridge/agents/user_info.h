#pragma once

#include <optional>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"

namespace CoreKit::Sdk::Agent::Param {

/// A partial update of a `UserInfo`: an empty member changes nothing.
struct ORVALIS_API UserInfoProperties {
  std::string RoleId;
  std::string RoleName;
  std::string ServerId;
  std::string ServerName;
  std::string RoleLevel;
};

/// The signed-in user and the present role, as the native side is told of them. It sees what is absent as null; the
/// getters give an empty text for that.
struct ORVALIS_API UserInfo {
  std::optional<std::string> UserId;
  /// The id in the channel's own account system.
  std::optional<std::string> ThirdPartyUserId;
  std::optional<std::string> UserName;
  std::optional<std::string> ServerId;
  std::optional<std::string> ServerName;
  std::optional<std::string> RoleId;
  std::optional<std::string> RoleName;
  std::optional<std::string> RoleLevel;
  /// May hold a channel's login detail, so it must reach no log.
  std::optional<std::string> Extra;

  void SetUserId(std::optional<std::string> id) { UserId = std::move(id); }
  void SetUserName(std::optional<std::string> name) { UserName = std::move(name); }
  void SetThirdPartyUserId(std::optional<std::string> id) { ThirdPartyUserId = std::move(id); }
  void SetExtra(std::optional<std::string> extra) { Extra = std::move(extra); }

  std::string GetUserId() const { return UserId.value_or(""); }
  std::string GetThirdPartyUserId() const { return ThirdPartyUserId.value_or(""); }
  std::string GetExtra() const { return Extra.value_or(""); }
  std::string GetServerId() const { return ServerId.value_or(""); }
  std::string GetServerName() const { return ServerName.value_or(""); }
  std::string GetRoleId() const { return RoleId.value_or(""); }
  std::string GetRoleName() const { return RoleName.value_or(""); }
  std::string GetRoleLevel() const { return RoleLevel.value_or(""); }

  UserInfo& SetUserInfoProperties(const UserInfoProperties& update);

  /// Indented JSON with all nine members.
  std::string ToString() const;
  /// The same without `Extra`.
  std::string ToLogText() const;

  static constexpr auto kFields = std::tuple{Orvalis::json::Field("UserId", &UserInfo::UserId),
                                             Orvalis::json::Field("ThirdPartyUserId", &UserInfo::ThirdPartyUserId),
                                             Orvalis::json::Field("UserName", &UserInfo::UserName),
                                             Orvalis::json::Field("ServerId", &UserInfo::ServerId),
                                             Orvalis::json::Field("ServerName", &UserInfo::ServerName),
                                             Orvalis::json::Field("RoleId", &UserInfo::RoleId),
                                             Orvalis::json::Field("RoleName", &UserInfo::RoleName),
                                             Orvalis::json::Field("RoleLevel", &UserInfo::RoleLevel),
                                             Orvalis::json::Field("Extra", &UserInfo::Extra)};
};

}  // namespace CoreKit::Sdk::Agent::Param
