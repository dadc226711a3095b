#pragma once

#include <memory>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/realname/records/real_name_wrapper.h"

namespace Orvalis::RealName::Example {

/// The example's wrapper for a channel without an SDK of its own. A channel integration derives from it and replaces
/// `CallChannelLogin`, which here only logs. Main thread only.
class ORVALIS_API HostRealNameWrapper : public RealNameWrapper,
                                        public std::enable_shared_from_this<HostRealNameWrapper> {
 public:
  /// What stands for a name that the server keeps to itself.
  static constexpr std::string_view UnKnownName = "***";

  /// Signs the player in at the channel first when need be, and asks again once that succeeds, unless the channel's
  /// real-name data came meanwhile.
  void RequesetChannelRealName() override;
  void CallChannelLogin(Action afterLoginSuccessAction, Action afterLoginFailAction) override;
};

}  // namespace Orvalis::RealName::Example
