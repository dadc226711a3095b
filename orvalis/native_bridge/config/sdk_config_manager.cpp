#include "orvalis/native_bridge/config/sdk_config_manager.h"

#include <mutex>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/device/device.h"

namespace CoreKit::Config {
namespace {

using Util::FileUtil;

/// A record that `Load` is asked for until it gives one.
template <class T, std::shared_ptr<T> (*Load)()>
class Held {
 public:
  static Held& Instance() { return Orvalis::Runtime::Current().Slot<Held>(); }

  std::shared_ptr<T> Get() {
    std::unique_lock lock(mutex_);
    if (record_) return record_;

    // Loading logs, and a console handler may ask for the record in turn.
    lock.unlock();
    std::shared_ptr<T> loaded = Load();
    lock.lock();
    if (!record_) record_ = std::move(loaded);
    return record_;
  }

  void Set(std::shared_ptr<T> record) {
    const std::scoped_lock lock(mutex_);
    record_ = std::move(record);
  }

  void Reload() { Set(Load()); }

 private:
  std::mutex mutex_;
  std::shared_ptr<T> record_;
};

template <class T>
std::shared_ptr<T> Decipher(const std::filesystem::path& path, std::string_view password) {
  std::optional<T> record = Util::JsonUtil::LoadJsonWithCrypt<T>(path, password);
  return record ? std::make_shared<T>(*std::move(record)) : nullptr;
}

std::shared_ptr<GameConfig> ReadGameConfig() {
  const std::filesystem::path path = SdkConfigManager::GameConfigPath();
  if (!FileUtil::Exists(path)) {
    throw Orvalis::ArgumentError("没有配置游戏配置，请勾选配置完的渠道并点击同步Editor配置按钮");
  }
  return Decipher<GameConfig>(path, Util::DistroKeyText());
}

std::filesystem::path ProjectPath() { return Orvalis::device::PackagedFolder() / "project.bytes"; }

std::shared_ptr<ProjectConfig> ReadProject() {
  if (!FileUtil::Exists(ProjectPath())) return nullptr;
  return Decipher<ProjectConfig>(ProjectPath(), Orvalis::BuildSettings::Current().ProjectConfigPassword);
}

std::shared_ptr<ProjectConfig> ReadProjectOrEmpty() {
  return FileUtil::Exists(ProjectPath()) ? ReadProject() : std::make_shared<ProjectConfig>();
}

using HeldGameConfig = Held<GameConfig, ReadGameConfig>;
using HeldProjectConfig = Held<ProjectConfig, ReadProjectOrEmpty>;

}  // namespace

std::shared_ptr<GameConfig> SdkConfigManager::gameConfig() { return HeldGameConfig::Instance().Get(); }

void SdkConfigManager::SetGameConfig(std::shared_ptr<GameConfig> config) {
  HeldGameConfig::Instance().Set(std::move(config));
}

void SdkConfigManager::LoadGameConfig() { HeldGameConfig::Instance().Reload(); }

std::filesystem::path SdkConfigManager::GameConfigPath() {
  return Orvalis::device::PackagedFolder() / "distroConfig.bytes";
}

std::shared_ptr<ProjectConfig> SdkConfigManager::projectConfig() { return HeldProjectConfig::Instance().Get(); }

void SdkConfigManager::LoadProjectConfig() { HeldProjectConfig::Instance().Reload(); }

std::shared_ptr<ProjectConfig> ProjectConfig::config() { return Held<ProjectConfig, ReadProject>::Instance().Get(); }

}  // namespace CoreKit::Config
