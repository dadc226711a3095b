#pragma once

#include <string>

#include "orvalis/native_bridge/agents/base_special_agent.h"

namespace CoreKit::Agent {

/// Hands its native agent every request but sharing and the bulletin board.
class AndroidSpecialAgent : public BaseSpecialAgent {
 public:
  void callPrivacyAgree() override { Call("callPrivacyAgree"); }
  bool callCanShowExitDialog() override { return Call<bool>("callCanShowExitDialog"); }
  std::string callGetChannelId() override { return Call<std::string>("callGetChannelId"); }
  void callCheckUpdate() override { Call("callCheckUpdate"); }
  void callReview() override { Call("callReview"); }
  void callCustomerService(const std::string& extra) override { Call("callCustomerService", extra); }
};

/// No configuration can name this one; a game adds it itself.
class Game4399SpecialAgent : public BaseSpecialAgent {
 public:
  void callCheckUpdate() override { Call("callCheckUpdate"); }
};

class GooglePlaySpecialAgent : public BaseSpecialAgent {
 public:
  void callReview() override { Call("callReview"); }
};

class iOSSpecialAgent : public BaseSpecialAgent {};

/// Stands in where a build has no special agent.
class EmptySpecialAgent : public BaseSpecialAgent {
 public:
  bool SdkInited() const override { return true; }
};

}  // namespace CoreKit::Agent
