/*
 * Keeps the installed wrapper and the module's notifications for the current `Runtime`. The
 * wrapper itself is stored and replaced through `InstalledRecord`, while the events sit in a
 * separate slot that belongs to no wrapper. Handlers therefore stay subscribed when another
 * wrapper is installed, and whoever raises an event need not hold a wrapper.
 */
#include "orvalis/realname/records/real_name_wrapper.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/common/config/common_config.h"
#include "orvalis/common/config/installed_record.h"

namespace Orvalis::RealName {
namespace {

struct Notifications {
  Event<void(std::string)> AccountLoginSuccess;
  Event<void()> DownloadSuccess;
  Event<void(std::string)> ChannelLoginSuccess;
  Event<void(bool, std::string, std::int64_t)> FetchChannelRealNameDataSuccess;
  Event<void()> ChannelVisitorAddition;
  Event<void(std::int32_t)> ChannelPlayedTime;
  Event<void(Sundry::AccountIdentity, Sundry::AccountIdentity)> SwitchAccount;
};

// The static `On...` methods hand out references into this slot, so subscriber and raiser meet at
// the same event as long as both run under the same `Runtime`.
Notifications& Raised() { return Runtime::Current().Slot<Notifications>(); }

}  // namespace

std::shared_ptr<RealNameWrapper> RealNameWrapper::Wrapper() {
  using Installed = Common::InstalledRecord<RealNameWrapper>;
  return Installed::Get(
      "访问RealNameWrapper的时候没有设置Wrapper，请继承实现RealNameWrapper并重载对应元素后设置Wrapper，不然将会使用默认"
      "Wrapper");
}

void RealNameWrapper::SetWrapper(std::shared_ptr<RealNameWrapper> wrapper, bool force) {
  Common::InstalledRecord<RealNameWrapper>::Set(std::move(wrapper), force,
                                                "当前已经存在RealNameWrapper代理，如果需要重置代理，请将force参数改为tr"
                                                "ue强制设置，重复设置数据代理可能造成当前数据"
                                                "状态丢失");
}

// `ChannelUid()` is virtual, so a derived wrapper's own user counts here. Channel "abc" with user
// "42" gives "abc_42"; with nobody signed in the result is "abc_", not an empty string.
std::string RealNameWrapper::ChannelName_ChannelUid() const {
  return Common::CommonConfig::Config()->ChannelName() + "_" + ChannelUid();
}

Event<void(std::string)>& RealNameWrapper::OnAccountLoginSuccess() { return Raised().AccountLoginSuccess; }
Event<void()>& RealNameWrapper::OnDownloadSuccess() { return Raised().DownloadSuccess; }
Event<void(std::string)>& RealNameWrapper::OnChannelLoginSuccess() { return Raised().ChannelLoginSuccess; }
Event<void(bool, std::string, std::int64_t)>& RealNameWrapper::OnFetchChannelRealNameDataSuccess() {
  return Raised().FetchChannelRealNameDataSuccess;
}
Event<void()>& RealNameWrapper::OnChannelVisitorAddition() { return Raised().ChannelVisitorAddition; }
Event<void(std::int32_t)>& RealNameWrapper::OnChannelPlayedTime() { return Raised().ChannelPlayedTime; }
Event<void(Sundry::AccountIdentity, Sundry::AccountIdentity)>& RealNameWrapper::OnSwitchAccount() {
  return Raised().SwitchAccount;
}

}  // namespace Orvalis::RealName
