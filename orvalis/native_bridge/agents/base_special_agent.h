#pragma once

#include <string>

#include "orvalis/base/api.h"
#include "orvalis/native_bridge/agents/sdk_agent.h"

namespace CoreKit::Agent {

/// What a channel offers besides accounts and ads. An agent overrides what its channel has; the rest is ignored.
class ORVALIS_API BaseSpecialAgent : public SdkAgent {
 public:
  virtual void callPrivacyAgree() {}
  /// Whether the channel has an exit dialog of its own.
  virtual bool callCanShowExitDialog() { return false; }
  virtual std::string callGetChannelId() { return {}; }
  virtual void callShare() {}
  virtual void callShareInLeap() {}
  virtual void callShowBBS() {}
  virtual void callCheckUpdate() {}
  virtual void callReview() {}
  virtual void callCustomerService(const std::string& /*extra*/) {}

  virtual void recvCaptureImage() {}
  virtual void recvDoShare() {}
  virtual void recvShareSuccess() {}

  static constexpr auto kMessages = std::tuple_cat(
      SdkAgent::kMessages, std::tuple{Orvalis::Message("callCustomerService", &BaseSpecialAgent::callCustomerService),
                                      Orvalis::Message("recvCaptureImage", &BaseSpecialAgent::recvCaptureImage),
                                      Orvalis::Message("recvDoShare", &BaseSpecialAgent::recvDoShare),
                                      Orvalis::Message("recvShareSuccess", &BaseSpecialAgent::recvShareSuccess)});
};

}  // namespace CoreKit::Agent
