/*
 * Leaves the installing, refusing and logging to `InstalledRecord`, and flattens a derived record
 * into a plain one.
 */
#include "orvalis/common/config/common_config.h"

#include "orvalis/common/config/installed_record.h"

namespace Orvalis::Common {

std::shared_ptr<CommonConfig> CommonConfig::Config() {
  return InstalledRecord<CommonConfig>::Get(
      "访问CommonConfig的时候没有设置Config，请继承实现CommonConfig并重载对应元素后设置Config，不然将会使用默认Config");
}

void CommonConfig::SetConfig(std::shared_ptr<CommonConfig> config, bool force) {
  InstalledRecord<CommonConfig>::Set(std::move(config), force,
                                     "请勿重复设置CommonConfig，如果需要重置配置，请将force参数改为true强制设置");
}

// Asks the virtual getters, so a derived record's overrides reach the copy. A new field needs its
// line here, or the copy keeps that field's default.
CommonConfig CommonConfig::Snapshot() const {
  CommonConfig copy;
  copy.channelName_ = ChannelName();
  copy.isUseDefaultServerIP_ = IsUseDefaultServerIP();
  copy.defaultLoginIPs_ = DefaultLoginIPs();
  copy.gameName_ = GameName();
  copy.gameVersion_ = GameVersion();
  copy.useHttps_ = UseHttps();
  return copy;
}

}  // namespace Orvalis::Common
