#pragma once

#include <memory>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/native_bridge/agents/sdk_callback.h"
#include "orvalis/native_bridge/agents/user_info.h"
#include "orvalis/platform/native/object.h"

namespace CoreKit::Agent {

class BaseAdAgent;
class SdkAgent;

/// What the agents ask of the hub that creates them. `AgentHub` implements it, and defines `SdkAgent::Hub`, so that the
/// agents stand below the hub. Main thread only, as the hub is.
class ORVALIS_API AgentHost {
 public:
  virtual SdkCallback& Callback() = 0;

  /// Never null. A logout puts a new record in its place, and leaves the old one as it was.
  virtual std::shared_ptr<Sdk::Agent::Param::UserInfo> userInfo() const = 0;
  virtual void ResetUserInfo() = 0;

  /// Empty if there is none. Safe from any attached thread.
  virtual Orvalis::native::Object hostActivity() = 0;
  virtual void toast(const std::string& message) = 0;

  /// The first ad agent; an empty one if none is configured. Throws `InvalidOperationError` only when none of the
  /// configured ones could be created.
  virtual BaseAdAgent& Ad() const = 0;

 protected:
  ~AgentHost() = default;

 private:
  friend class SdkAgent;

  /// Tells whether the hub is initialised anew, once an agent's SDK has reported.
  virtual void PublishInited() const = 0;
};

}  // namespace CoreKit::Agent
