/*
 * Loads the packaged configuration on first use and holds it for the runtime, and writes it back
 * for build tooling. Loading deciphers the text and then parses it; saving takes the same steps in
 * reverse. Both must pass the same key and third argument, or a saved file cannot be read again.
 */
#include "orvalis/common/config/internal/common_config_manager.h"

#include "orvalis/base/io/file.h"
#include "orvalis/base/json/json.h"
#include "orvalis/common/ciphers/text_ciphers.h"
#include "orvalis/common/storage/data_helper.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"

namespace HostCommon {
namespace {

using namespace Orvalis;
using Orvalis::Utils::DESCrypt;
using Orvalis::Utils::XORCrypt;
using Config = Orvalis::Common::CommonConfig;

struct LoadedConfig {
  static std::shared_ptr<Config>& Current() { return Runtime::Current().Slot<LoadedConfig>().Record; }

  std::shared_ptr<Config> Record;
};

}  // namespace

std::filesystem::path CommonConfigManager::ChannelNamePath() { return device::PackagedFolder() / "cmjax.bytes"; }

std::string CommonConfigManager::secretKey() {
  const ScrambledKey& key = BuildSettings::Current().CommonConfigKey;
  return XORCrypt::Instance().Decrypt(key.Scrambled, key.PassPhrase);
}

std::shared_ptr<Config> CommonConfigManager::CommonConfig() {
  // A file that holds a JSON null leaves nothing held, so the next call reads the file again.
  if (!LoadedConfig::Current()) LoadCommonConfig();
  return LoadedConfig::Current();
}

void CommonConfigManager::LoadCommonConfig() {
  // A missing file reads as empty text, which `Decrypt` refuses.
  const std::string cipherText = Data::DataHelper::Instance().ReadFile(ChannelNamePath());
  const auto config = json::Read<Config>(DESCrypt::Instance().Decrypt(cipherText, secretKey(), ""));
  // Assigned last, so a load that throws leaves the earlier record in place.
  LoadedConfig::Current() = config ? std::make_shared<Config>(*config) : nullptr;
}

// The held record is not refreshed: `CommonConfig` goes on giving the one loaded before until
// `LoadCommonConfig` runs.
void CommonConfigManager::SaveCommonConfig(const Config& channelConfig) {
  const std::string clearText = json::Write(channelConfig.Snapshot());
  const std::string cipherText = DESCrypt::Instance().Encrypt(clearText, secretKey(), "");
  // The storage facade would refuse to write into the package.
  io::ReplaceFile(ChannelNamePath(), cipherText);
  console::Info(text::Format(
      "保存通用配置: 游戏名 {0} 渠道名：{1} 版本{2}是否使用Https {3}是否使用固定的登陆服{4}，路径{5}\n"
      "加密前的配置数据是{6}\n加密后的数据是{7}",
      channelConfig.GameName(), channelConfig.ChannelName(), channelConfig.GameVersion(), channelConfig.UseHttps(),
      channelConfig.IsUseDefaultServerIP(), ChannelNamePath().string(), clearText, cipherText));
}

}  // namespace HostCommon
