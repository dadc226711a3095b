#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvalis/native_bridge/agents/base_account_agent.h"

namespace CoreKit::Agent {

/// Hands every request to its native agent.
class AndroidAccountAgent : public BaseAccountAgent {
 public:
  /// A marker for games; the library does not look for it.
  static constexpr std::string_view NeedSetDefaultAndroidUid = "NeedSetDefaultAndroidUid";

  void callLogin(const std::string& extra) override { Call("callLogin", extra); }
  void callLoginConfirmSuccess(const std::string& extra) override;
  void callLogout(const std::string& extra) override { Call("callLogout", extra); }
  void callSwitchUser(const std::string& extra) override { Call("callSwitchUser", extra); }
  void callVisitorBindAccount(const std::string& extra) override { Call("callVisitorBindAccount", extra); }
  void callShowAccountSetting(const std::string&) override { Call("callShowAccountSetting"); }
  void callRealNameAuth() override { Call("callRealNameAuth"); }
  void callRequestRealName() override { Call("callRequestRealName"); }

  void recvRealNameResult(const std::string& arg) override;
  void recvAddition(const std::string& arg) override;
};

/// Also reads the login text, and enters its ids in the hub's user record.
class ShangYouAccountAgent : public AndroidAccountAgent {
 public:
  /// From the last login; absent where its text had no such member.
  std::optional<std::string> loginExtra;
  std::optional<std::string> channelId;
  std::optional<std::string> userId;
  std::optional<std::string> channelUserId;

  /// Raises `onLogin` first. Then throws `json::Error` for a text that is no JSON object.
  void recvLogin(const std::string& arg) override;

 private:
  void UpdateUserInfo() const;
};

/// Stands in where a build has no account channel.
class EmptyAccountAgent : public BaseAccountAgent {
 public:
  bool SdkInited() const override { return true; }
};

}  // namespace CoreKit::Agent
