#pragma once

#include <string>

#include "orvalis/base/api.h"
#include "orvalis/native_bridge/agents/sdk_agent.h"

namespace CoreKit::Agent {

/// A channel's accounts. The answers to its calls come through the hub's `SdkCallback`. This base has no channel: it
/// ignores every request but a logout.
class ORVALIS_API BaseAccountAgent : public SdkAgent {
 public:
  /// For the game to keep; the library never sets them.
  const std::string& uid() const { return uid_; }
  const std::string& token() const { return token_; }
  void SetUid(std::string uid) { uid_ = std::move(uid); }
  void SetToken(std::string token) { token_ = std::move(token); }

  virtual bool sdkLogin() const { return !uid_.empty(); }

  virtual void callLogin(const std::string& /*extra*/) {}
  /// Tells the channel that the game's server has accepted its login.
  virtual void callLoginConfirmSuccess(const std::string& /*extra*/) {}
  /// Here it logs out at once; a channel's agent waits for `recvLogout`.
  virtual void callLogout(const std::string& extra) { recvLogout(extra); }
  virtual void callSwitchUser(const std::string& /*extra*/) {}
  virtual void callVisitorBindAccount(const std::string& /*extra*/) {}
  virtual void callShowAccountSetting(const std::string& /*extra*/) {}
  virtual void callRealNameAuth() {}
  virtual void callRequestRealName() {}

  virtual void recvLogin(const std::string& arg);
  virtual void recvLoginFail(const std::string& arg);
  virtual void recvLogout(const std::string& arg);
  virtual void recvSwitchUser(const std::string& arg);
  virtual void recvRealNameResult(const std::string& /*arg*/) {}
  virtual void recvAddition(const std::string& /*arg*/) {}

  static constexpr auto kMessages =
      std::tuple_cat(SdkAgent::kMessages,
                     std::tuple{Orvalis::Message("callLogin", &BaseAccountAgent::callLogin),
                                Orvalis::Message("callLoginConfirmSuccess", &BaseAccountAgent::callLoginConfirmSuccess),
                                Orvalis::Message("callLogout", &BaseAccountAgent::callLogout),
                                Orvalis::Message("callSwitchUser", &BaseAccountAgent::callSwitchUser),
                                Orvalis::Message("callVisitorBindAccount", &BaseAccountAgent::callVisitorBindAccount),
                                Orvalis::Message("callShowAccountSetting", &BaseAccountAgent::callShowAccountSetting),
                                Orvalis::Message("recvLogin", &BaseAccountAgent::recvLogin),
                                Orvalis::Message("recvLoginFail", &BaseAccountAgent::recvLoginFail),
                                Orvalis::Message("recvLogout", &BaseAccountAgent::recvLogout),
                                Orvalis::Message("recvSwitchUser", &BaseAccountAgent::recvSwitchUser),
                                Orvalis::Message("recvRealNameResult", &BaseAccountAgent::recvRealNameResult),
                                Orvalis::Message("recvAddition", &BaseAccountAgent::recvAddition)});

 private:
  std::string uid_;
  std::string token_;
};

}  // namespace CoreKit::Agent
