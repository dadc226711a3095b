/*
 * Chooses the rule record the module works by, from the encrypted file packaged with the game or
 * from files synced from the server. The packaged choice is made by channel or by configuration
 * name, loaded on first use and held for the current `Runtime`. The server's files are synced into
 * a local folder, read back from there and installed through `RealNameConfig::SetConfig`. That
 * path does not replace the held choice, which serves it only as the fallback when the synced
 * rules have nothing for the channel.
 */
#include "orvalis/realname/rules/real_name_config_manager.h"

#include "orvalis/base/async/combine.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/text/format.h"
#include "orvalis/common/ciphers/text_ciphers.h"
#include "orvalis/common/config/common_config.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/common/storage/data_helper.h"
#include "orvalis/common/sync/file_sync.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/device/device.h"

namespace Orvalis::RealName::Config {
namespace {

using Utils::DESCrypt;
using Utils::XORCrypt;

constexpr TimeSpan kFetchCap = TimeSpan::FromMilliseconds(7000);

// `Choice` may share its record with an entry of `Packaged`: a change made through one shows in
// the other, and resetting `Packaged` leaves the chosen record alive.
struct Chosen {
  std::shared_ptr<Config::RealNameConfig> Choice;
  std::optional<Config::HostRealNameConfigData> Packaged;
};

Chosen& Held() { return Runtime::Current().Slot<Chosen>(); }

std::string SecretKey() {
  const ScrambledKey& key = BuildSettings::Current().RealName.RuleKey;
  return XORCrypt::Instance().Decrypt(key.Scrambled, key.PassPhrase);
}

// The packaged file and the synced rules are both read with this one key, so both have to be
// encrypted with the rule key of the build that reads them.
std::string Decipher(const std::string& cipherText) {
  return DESCrypt::Instance().Decrypt(cipherText, SecretKey(), "");
}

std::string ChannelName() { return Common::CommonConfig::Config()->ChannelName(); }

// Sharing its name with the `Log` namespace does no harm: a name before `::` is looked up without
// regard to functions.
void Log(std::string_view line) { Log::LogHelper::Instance().Log(line); }

// A failed lookup does not undo an earlier choice; the default steps in only when nothing was
// chosen yet.
void KeepOrDefault() {
  auto& choice = Held().Choice;
  if (!choice) choice = Config::RealNameConfig::GetDefaultConfig();
}

}  // namespace

// Null covers an unknown channel, an index outside the list and an entry without a record, so
// callers test for one thing. With three configurations, indices 0 to 2 are accepted, while -1 and
// 3 give null.
std::shared_ptr<Config::RealNameConfig> HostRealNameConfigData::Find(const std::string& channel) const {
  const auto index = Channel2HostRealNameConfigIndex.find(channel);
  if (index == Channel2HostRealNameConfigIndex.end() || index->second < 0 ||
      static_cast<std::size_t>(index->second) >= HostRealNameConfigs.size()) {
    return nullptr;
  }
  return HostRealNameConfigs[static_cast<std::size_t>(index->second)].RealNameConfig;
}

std::shared_ptr<Config::RealNameConfig> RealNameConfigManager::RealNameConfig() {
  // An empty name stands for the configured channel. If the lookup fails, `KeepOrDefault` supplies
  // the record.
  if (!Held().Choice) LoadRealNameConfigByChannelName({});
  return Held().Choice;
}

void RealNameConfigManager::LoadRealNameConfigByChannelName(std::string channelName) {
  if (channelName.empty()) channelName = ChannelName();
  Log("SetRealNameConfigByChannelName " + channelName);
  // This calls the manager's method of that name and does not build an empty record.
  if (auto config = HostRealNameConfigData().Find(channelName)) {
    Held().Choice = std::move(config);
    return;
  }
  Log::LogHelper::Instance().LogError("当前实名配置不存在" + channelName + "渠道的配置，请添加配置");
  KeepOrDefault();
}

void RealNameConfigManager::SetRealNameConfigByConfigName(const std::string& configName) {
  Log("SetRealNameConfigByConfigName " + configName);
  // Looping over a member of the call's result is sound because the method returns a reference to
  // the held record, not a temporary. Of several entries with the same name, the first that has a
  // record wins.
  for (const auto& entry : HostRealNameConfigData().HostRealNameConfigs) {
    if (entry.ConfigName == configName && entry.RealNameConfig) {
      Held().Choice = entry.RealNameConfig;
      return;
    }
  }
  Log::LogHelper::Instance().LogError("当前实名配置不存在名为" + configName + "的存档配置，请添加配置");
  KeepOrDefault();
}

void RealNameConfigManager::SetRealNameConfig(std::shared_ptr<Config::RealNameConfig> config) {
  // Setting null clears the choice, so the next `RealNameConfig()` loads by channel again.
  Held().Choice = std::move(config);
}

// The reference points into the held record, which `LoadRealNameTotalConfig` resets, so do not
// keep it across a reload.
const Config::HostRealNameConfigData& RealNameConfigManager::HostRealNameConfigData() {
  if (!Held().Packaged) LoadRealNameTotalConfig();
  return *Held().Packaged;
}

void RealNameConfigManager::LoadRealNameTotalConfig() {
  auto& packaged = Held().Packaged;
  // Reset first, so that if reading or parsing throws nothing stale remains and the next access
  // tries again.
  packaged.reset();
  const std::string cipherText = Data::DataHelper::Instance().ReadFile(PackagedPath());
  Config::HostRealNameConfigData read;
  if (!cipherText.empty()) {
    if (auto parsed = json::Read<Config::HostRealNameConfigData>(Decipher(cipherText))) read = std::move(*parsed);
  }
  // Stored even when nothing was parsed: an empty file then counts as loaded, with no
  // configurations, and is not read again at every access.
  packaged = std::move(read);
}

ExportRealNameConfigData RealNameConfigManager::LoadRealNameExportConfig(const std::filesystem::path& path) {
  const std::string cipherText = Data::DataHelper::Instance().ReadFile(path);
  return json::Read<ExportRealNameConfigData>(Decipher(cipherText)).value_or(ExportRealNameConfigData());
}

std::shared_ptr<Config::RealNameConfig> RealNameConfigManager::SetNetConfigFromCache(bool afterFetch) {
  auto& data = Data::DataHelper::Instance();
  std::shared_ptr<Config::RealNameConfig> candidate;
  if (data.Exists(NetConfigPath())) {
    const ExportRealNameConfigData exported = LoadRealNameExportConfig(NetConfigPath());
    const auto found = exported.Channel2RealNameConfig.find(ChannelName());
    if (found != exported.Channel2RealNameConfig.end() && found->second) {
      candidate = found->second;
      Log((afterFetch ? "设置网络实名配置" : "设置本地缓存的网络实名配置") + json::Write(*candidate));
    }
  }
  // This is the held record itself, not a copy, so the holidays applied below also change what
  // `RealNameConfig()` returns later.
  if (!candidate) candidate = RealNameConfig();
  if (data.Exists(VacationPath())) {
    // Unlike the rules, the holiday file is plain JSON and is not deciphered.
    const std::string text = data.ReadFile(VacationPath());
    Log((afterFetch ? "设置网络假期配置" : "设置本地缓存的网络假期配置") + text);
    try {
      if (const auto holidays = json::Read<VacationAndWorkdayConfig>(text)) holidays->ApplyTo(*candidate);
    } catch (const json::Error& error) {
      // The rules keep their holidays.
      Log::LogHelper::Instance().LogError(text::Format("{0}", error));
    }
  }
  // Installed last, so that readers of the rule record do not meet the new rules without their
  // holidays.
  Config::RealNameConfig::SetConfig(candidate, true);
  return candidate;
}

Task<std::shared_ptr<Config::RealNameConfig>> RealNameConfigManager::FetchNetConfig() {
  const std::string base = FileUrl();
  std::vector<Task<std::vector<std::filesystem::path>>> syncs;
  // The rules come from a folder of this game, but the holidays below come from the base address
  // itself, with no game name in the path.
  syncs.push_back(HostCommon::Utils::FileSync::RefreshUseSvrFolder(base + Common::CommonConfig::Config()->GameName(),
                                                                   "RealName", LocalRoot()));
  syncs.push_back(HostCommon::Utils::FileSync::RefreshUseSvrFolder(base, "RealNameVacation", LocalRoot()));
  Task<std::vector<std::vector<std::filesystem::path>>> both = WhenAll(std::move(syncs));
  // One limit of 7 seconds covers both syncs together. When it runs out, the method goes on with
  // whatever files are on disk, which may be from an earlier run.
  if (co_await FinishesWithin(both, kFetchCap)) {
    co_await both;
  } else {
    Log("拉取网络实名配置超时");
  }
  co_return SetNetConfigFromCache(true);
}

std::filesystem::path RealNameConfigManager::PackagedPath() { return device::PackagedFolder() / "rnjax.bytes"; }

std::filesystem::path RealNameConfigManager::LocalRoot() {
  return Data::DataHelper::Instance().InternalPersistentPath() / "Config";
}

// The folder names here and in `VacationPath` have to match those `FetchNetConfig` passes to the
// sync, or the synced files are not found.
std::filesystem::path RealNameConfigManager::NetConfigPath() {
  return LocalRoot() / "RealName" / "RealNameConfig.data";
}

std::filesystem::path RealNameConfigManager::VacationPath() {
  return LocalRoot() / "RealNameVacation" / "VacationAndWorkdayConfig.data";
}

// Ends in a slash because `FetchNetConfig` appends the game's name directly. Development builds
// read from a separate folder, so trial rules can be served without touching the other one.
std::string RealNameConfigManager::FileUrl() {
  return BuildSettings::Current().RealName.RuleContentUrl + (device::IsDevelopmentBuild() ? "/game-test/" : "/game/");
}

}  // namespace Orvalis::RealName::Config
