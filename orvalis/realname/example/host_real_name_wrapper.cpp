#include "orvalis/realname/example/host_real_name_wrapper.h"

#include "orvalis/common/log/log_helper.h"

namespace Orvalis::RealName::Example {

void HostRealNameWrapper::RequesetChannelRealName() {
  Log::LogHelper::Instance().Log("RequesetChannelRealName");
  if (ChannelHasLogin()) return;
  // The login may end after this wrapper has been replaced.
  CallChannelLogin(
      [self = weak_from_this()] {
        const auto wrapper = self.lock();
        if (wrapper && wrapper->ChannelHasLogin() && !wrapper->IsHasChannelRealNameData()) {
          wrapper->RequesetChannelRealName();
        }
      },
      {});
}

void HostRealNameWrapper::CallChannelLogin(Action afterLoginSuccessAction, Action afterLoginFailAction) {
  (void)afterLoginSuccessAction;
  (void)afterLoginFailAction;
  Log::LogHelper::Instance().Log("CallChannelLogin");
}

}  // namespace Orvalis::RealName::Example
