#pragma once

#include <string>

#include "orvalis/base/api.h"
#include "orvalis/native_bridge/agents/sdk_agent.h"

namespace CoreKit::Agent {

/// Talks to the host activity itself, so it needs no link. No configuration names it: a game that wants one adds it to
/// an object.
class ORVALIS_API BaseNativeAgent : public SdkAgent {
 public:
  virtual void showExitDialog(const std::string& extra);
  virtual void toast(const std::string& message);
  /// Starts the reports of screenshots and of changed media.
  virtual void InitScreenShotUtil(bool needRequestPermission);

  std::string getAndroidID() const;
  /// Always empty: the platform does not give one out.
  std::string getDeviceId() const { return {}; }

  virtual void recvOnCreate(const std::string& /*extra*/) {}
  /// Quits the application.
  virtual void recvConfirmExit(const std::string& extra);
  void recvScreenShotNoPermission(const std::string& extra);
  void recvDetectScreenShot(const std::string& path);
  void recvMediaChange(const std::string& urlStr);

  static constexpr auto kMessages = std::tuple_cat(
      SdkAgent::kMessages,
      std::tuple{Orvalis::Message("showExitDialog", &BaseNativeAgent::showExitDialog),
                 Orvalis::Message("toast", &BaseNativeAgent::toast),
                 Orvalis::Message("recvOnCreate", &BaseNativeAgent::recvOnCreate),
                 Orvalis::Message("recvConfirmExit", &BaseNativeAgent::recvConfirmExit),
                 Orvalis::Message("recvScreenShotNoPermission", &BaseNativeAgent::recvScreenShotNoPermission),
                 Orvalis::Message("recvDetectScreenShot", &BaseNativeAgent::recvDetectScreenShot),
                 Orvalis::Message("recvMediaChange", &BaseNativeAgent::recvMediaChange)});
};

}  // namespace CoreKit::Agent
