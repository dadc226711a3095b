/*
 * Hands the installed device record to `InstalledRecord` and gives the base's own answers.
 */
#include "orvalis/common/config/common_wrapper.h"

#include "orvalis/common/config/installed_record.h"
#include "orvalis/platform/device/device.h"

namespace Orvalis::Common {

std::shared_ptr<CommonWrapper> CommonWrapper::Wrapper() {
  // The base installed here counts as the first record, so a later `SetWrapper` needs `force`.
  return InstalledRecord<CommonWrapper>::Get("访问CommonWrapper的时候没有设置Wrapper，请设置CommonWrapper");
}

void CommonWrapper::SetWrapper(std::shared_ptr<CommonWrapper> wrapper, bool force) {
  InstalledRecord<CommonWrapper>::Set(std::move(wrapper), force,
                                      "请勿重复设置CommonWrapper，如果需要重置配置，请将force参数改为true强制设置");
}

bool CommonWrapper::IsNetworkReachability() const { return device::IsAnyInterfaceUp(); }

std::string CommonWrapper::ToString() const {
  // The getters are virtual, so a derived record prints its own values without overriding this.
  return "渠道名_设备码" + ChannelName_DeviceId() + "，设备码" + DeviceId() + ",当前语言码" + LanguageCode();
}

}  // namespace Orvalis::Common
