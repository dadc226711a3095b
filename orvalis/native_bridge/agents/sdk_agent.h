#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/platform/native/object.h"
#include "orvalis/platform/scene/component.h"

namespace CoreKit::Config {
struct AgentConfig;
}

namespace CoreKit::Agent {

class AgentHost;

/// Stands for one agent of a channel's SDK: `call...` methods go to the native agent, and `recv...` methods are the
/// messages that it sends to this object's path. Main thread only, or inside `AgentHub::CallJNIWithSafeThread`.
class ORVALIS_API SdkAgent : public Orvalis::Component {
 public:
  /// `AgentHub::Instance`, which creates the hub unless it is there; the hub defines this.
  static AgentHost& Hub();

  /// Null before `Setup`.
  const std::shared_ptr<const Config::AgentConfig>& agentConfig() const { return agentConfig_; }

  /// Keeps the configuration, then runs `Init`.
  SdkAgent& Setup(std::shared_ptr<const Config::AgentConfig> config);
  virtual void Init() {}

  /// Tells the native agent this object's path and its parameters. An empty one is logged and changes nothing.
  virtual void LinkAgent(Orvalis::native::Object nativeAgent);
  bool Linked() const { return static_cast<bool>(androidAgent_); }

  /// Empty, with an error in the log, while the agent is not linked.
  Orvalis::native::Object androidAgent() const;

  /// Whether the native side has reported that its SDK is initialised. `AgentHub::Inited` learns of a change only
  /// through `SetSdkInited`, so an override whose answer changes must call that.
  virtual bool SdkInited() const { return sdkInited_; }
  virtual void SetSdkInited(bool inited);
  virtual void recvSdkInitSuccess(const std::string& arg);

  /// "AgentHub/AndroidAdAgent_0", which it also logs.
  std::string GetPath() const;
  std::string ClassName() const;

  // The native agent's members. While the agent is not linked they log an error, do nothing and give `R()`; nothing is
  // kept for later. A vector passes as one array. What fails on the native side throws `native::Failure`.

  template <class R = void, class... Args>
  R Call(std::string_view method, const Args&... args) const {
    const auto agent = androidAgent();
    return agent ? agent.Call<R>(method, args...) : R();
  }

  template <class R = void, class... Args>
  R CallStatic(std::string_view method, const Args&... args) const {
    const auto agent = androidAgent();
    return agent ? agent.CallStatic<R>(method, args...) : R();
  }

  template <class R>
  R Get(std::string_view field) const {
    const auto agent = androidAgent();
    return agent ? agent.Get<R>(field) : R();
  }

  template <class R>
  R GetStatic(std::string_view field) const {
    const auto agent = androidAgent();
    return agent ? agent.GetClass().GetStatic<R>(field) : R();
  }

  void Set(std::string_view field, const Orvalis::native::Value& value) const;
  void SetStatic(std::string_view field, const Orvalis::native::Value& value) const;

  /// Valid until the agent is linked again or destroyed.
  Orvalis::native::Ref GetRawObject() const;
  Orvalis::native::Ref GetRawClass();

  /// Calls one of the class's `kMessages`, which list every method that takes one text. Another name is logged.
  void InvokeSdkMethod(std::string_view methodName, std::string_view text);

  static constexpr auto kMessages = std::tuple{Orvalis::Message("recvSdkInitSuccess", &SdkAgent::recvSdkInitSuccess)};

 protected:
  /// Names the object: the class name, "_" and the lowest number that no sibling has.
  void OnWake() override;
  void OnDestroy() override;

 private:
  void Hold(Orvalis::native::Object nativeAgent);

  Orvalis::native::Object androidAgent_;
  Orvalis::native::Class androidClass_;  // Keeps alive what `GetRawClass` gave.
  std::shared_ptr<const Config::AgentConfig> agentConfig_;
  bool sdkInited_ = false;
};

}  // namespace CoreKit::Agent
