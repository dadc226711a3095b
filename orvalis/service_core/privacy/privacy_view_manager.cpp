/*
 * Runs the consent flow from start to answer and keeps its state. Either start method prepares the
 * paths and a fresh result, asks the distribution's switch, and if it is on takes the record from
 * the host through PrivacyNativeBridge; if it is off, the result is a pass without a record.
 * hasReady_ gates the windows' content and the parsed record, so a start has to come before them.
 * The consent window's answers come back through OnAgreeBtnClick and OnRefuseBtnClick, which save
 * them to a file and complete the result. NetworkCheck is a separate wait outside this flow.
 */
#include "orvalis/service_core/privacy/privacy_view_manager.h"

#include <utility>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/async/timer.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/json/parse.h"
#include "orvalis/base/text/number.h"
#include "orvalis/native_bridge/config/sdk_config_manager.h"
#include "orvalis/native_bridge/views/common_ui_utils.h"
#include "orvalis/native_bridge/views/loading_manager.h"
#include "orvalis/net/rpc/dns/safe_dns_resolver.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/service_core/privacy/internal/localize_manager.h"
#include "orvalis/service_core/privacy/internal/privacy_native_bridge.h"
#include "orvalis/service_core/privacy/internal/privacy_sum_window.h"
#include "orvalis/service_core/privacy/privacy_pop_window.h"

namespace Orvalis::Services::Core {
namespace {

using CoreKit::Config::SdkConfigManager;

constexpr std::string_view kSwitchedOff =
    "隐私V2 在当前渠道配置已关闭！如需开启请前往中台配置面板勾选 ShowPrivacyPolicy 开关！";
constexpr std::string_view kSwitchedOn =
    "隐私V2功能 在当前渠道配置已开启！如需关闭请前往中台配置面板取消勾选 ShowPrivacyPolicy 开关！";
constexpr std::string_view kNotReady = "中台 隐私模块 行为：ShowPopWindow Reason:还未获取到隐私数据!";

struct Shared {
  static Shared& Current() { return Runtime::Current().Slot<Shared>(); }

  Handle<PrivacyViewManager> Manager;
  std::int32_t RetryTimes = 2;
  std::vector<PrivacyViewManager::Callback> RetryFinished;
};

/// Throws if the distribution configuration cannot be read, or has no additional rules to say.
bool PrivacySwitch() {
  const auto config = SdkConfigManager::gameConfig();
  if (!config) throw FormatError("The distribution configuration cannot be read.");
  if (!config->Distro.AdditionalRules) throw FormatError("The distribution configuration has no additional rules.");
  return config->Distro.AdditionalRules->ShowPrivacyPolicy;
}

bool UsesHttpDns() {
  const auto config = SdkConfigManager::gameConfig();
  return config && config->Distro.BuildConfig.usePDns;
}

void ShowQuitDialog() {
  const LocalizeManager& texts = LocalizeManager::Instance();
  Common::UI::CommonUIUtils::ShowWindowOneButton(texts.GetLocalTextById(5), texts.GetLocalTextById(8),
                                                 texts.GetLocalTextById(4), [] { Engine::Current().RequestQuit(); });
}

// The one caller does not await the task, so a failure has to be caught and logged here.
Task<> Resolve(std::string host) {
  try {
    co_await SafeDNSResolver::Resolve(std::move(host));
  } catch (...) {
    console::Exception(std::current_exception());
  }
}

std::string MissingCacheText(const std::filesystem::path& path, std::string_view reason) {
  return "缓存路径" + path.string() + std::string(reason);
}

}  // namespace

// Both components go on the same object, and the manager's OnWake fills the slot during
// AddComponent. The bridge must be there before a start, since FetchFromHost takes the record
// through it.
Handle<PrivacyViewManager> PrivacyViewManager::Instance() {
  Shared& shared = Shared::Current();
  if (!shared.Manager) {
    const Handle<SceneObject> object = SceneObject::Create("PrivacyComponent");
    object->AddComponent<PrivacyViewManager>();
    object->AddComponent<PrivacyNativeBridge>();
  }
  return shared.Manager;
}

void PrivacyViewManager::OnWake() {
  Shared::Current().Manager = this;
  Object().KeepAcrossScenes();
}

// Starting.

Task<PrivacyResult> PrivacyViewManager::InitWithCommonHttpClient() {
  Begin();
  // Taken right after Begin; the paths below complete it before the return, so the caller does not
  // wait for the player.
  const Task<PrivacyResult> result = result_->GetTask();
  bool isOn = false;
  try {
    isOn = PrivacySwitch();
  } catch (const Error& error) {
    console::Exception(error);
    console::Error("隐私V2 游戏配置解析错误");
    ShowQuitDialog();
    // An unreadable configuration tells the game not to go on, unlike the switched-off case below,
    // which lets it pass.
    CompleteGrantTask(false, "游戏配置解析错误");
    hasReady_ = false;
    return result;
  }
  if (!isOn) {
    console::Info(kSwitchedOff);
    CompleteGrantTask(true, "隐私V2 无法在Eidtor下的Android 平台测试，请知悉！默认通过！");
    hasReady_ = false;
    return result;
  }
  if (UsesHttpDns()) WarmUpDns();
  console::Info(kSwitchedOn);
  FetchFromHost();
  return result;
}

// An exception from PrivacySwitch leaves this method directly and not through the task, unlike in
// InitWithCommonHttpClient.
Task<PrivacyResult> PrivacyViewManager::Init() {
  Begin();
  const Task<PrivacyResult> result = result_->GetTask();
  if (PrivacySwitch()) {
    console::Info(kSwitchedOn);
    FetchFromHost();
  } else {
    console::Info(kSwitchedOff);
    hasReady_ = false;
    CompleteGrantTask(true, std::string(kSwitchedOff));
  }
  return result;
}

// Each start replaces the result source, so it has a task of its own. The paths are empty until
// this has run, which GetCachePrivacy and GetLocalGrantState check for.
void PrivacyViewManager::Begin() {
  folder_ = device::PersistentFolder() / "Privacy";
  cachePath_ = folder_ / "cache.txt";
  grantStatePath_ = folder_ / "grant_state.txt";
  result_.emplace();
}

void PrivacyViewManager::WarmUpDns() const {
  const auto* base = agreementClient_ ? &agreementClient_->HttpClient()->BaseAddress() : nullptr;
  if (!base || !*base) {
    return console::Error("The consent flow has no agreement client, so nothing resolves the agreements' host.");
  }
  Resolve((*base)->Host()).Forget();
}

void PrivacyViewManager::FetchFromHost() {
  if (isNeedLoading_) CoreKit::LoadingManager::Instance()->Show();
  record_ = PrivacyNativeBridge::Instance()->GetPrivacyJson();
  console::Info("获取到安卓的隐私配置:\n" + record_);
  if (record_.empty()) {
    console::Error("[中台] 获取到安卓的隐私配置为空,请检查是否没有设置安卓的隐私启动Activity");
  } else {
    try {
      json::Value parsed = json::Parse(record_);
      // The value is parsed aside and moved in only when it is an object, so recordObject_
      // receives nothing else here. After an empty or malformed record it keeps what it had.
      if (!parsed.IsObject()) throw json::ShapeError("The agreements record is no JSON object.");
      recordObject_ = std::move(parsed);
    } catch (const json::Error& error) {
      console::Exception(error);
      console::Error("[中台] 从安卓原生解析隐私数据错误！");
    }
  }
  // Set before the completion, so that code resumed by the result can open a window or read the
  // record at once.
  hasReady_ = true;
  CompleteGrantTask(true, "安卓原生");
}

void PrivacyViewManager::CompleteGrantTask(bool isOK, std::string extra) {
  if (isNeedLoading_) CoreKit::LoadingManager::Instance()->Hide();
  outcome_ = {isOK, std::move(extra)};
  // The first completion is what the game hears; the task's copy keeps it.
  if (result_) result_->SetResult(outcome_);
}

// What the game asks for.

void PrivacyViewManager::ShowPopWindow(std::int32_t, Callback) {
  if (!hasReady_) return console::Error(kNotReady);
  PrivacyNativeBridge::Instance()->ShowAndroidPrivacyWindow();
}

void PrivacyViewManager::ShowPrivacyPage(std::int32_t sortingOrder, Callback callback) {
  if (!hasReady_) return console::Error("中台 隐私模块 行为：ShowPrivacyPage Reason:还未获取到隐私数据!");
  // The window becomes a child of the manager's object, which is kept across scenes, so a scene
  // change does not take it away.
  if (const auto window = PrivacySumWindow::Instance()) window->Show(Object(), sortingOrder, std::move(callback));
}

void PrivacyViewManager::SetHyperLinkColor(ui::Color color) {
  if (const auto window = PrivacyPopWindow::Instance()) window->SetHyperLinkColor(color);
}

// Returns a copy. It is empty before the flow is ready, which is logged, and also when no record
// was parsed.
std::optional<json::Value> PrivacyViewManager::GetAssetJObject() const {
  if (!hasReady_) {
    console::Error(kNotReady);
    return std::nullopt;
  }
  return recordObject_;
}

std::optional<std::string> PrivacyViewManager::GetCachePrivacy() const {
  if (auto cached = cachePath_.empty() ? std::nullopt : io::ReadTextFileIfExists(cachePath_)) return cached;
  console::Info(MissingCacheText(cachePath_, "未获取到隐私的缓存，可能是第一次安装"));
  return std::nullopt;
}

std::string PrivacyViewManager::GetLocalArea() { return device::RegionName(); }

void PrivacyViewManager::SetRetryTimes(std::int32_t count, Callback callback) {
  Shared& shared = Shared::Current();
  shared.RetryTimes = count;
  shared.RetryFinished.push_back(std::move(callback));
}

std::int32_t PrivacyViewManager::RetryTimes() const { return Shared::Current().RetryTimes; }

Task<bool> PrivacyViewManager::NetworkCheck() { return WaitForNetwork(this); }

// Time is counted in rounds of 0.5 seconds. With focus throughout, the wait ends after at most 20
// rounds, 10 / 0.5. Rounds without focus count only towards the 30 seconds, so 25 of them followed
// by 20 focused ones end at round 45, after 22.5 seconds. The handle lets the wait go on if the
// manager is destroyed meanwhile.
Task<bool> PrivacyViewManager::WaitForNetwork(Handle<PrivacyViewManager> self) {
  constexpr float kInterval = 0.5f, kFocusLimit = 10, kOverallLimit = 30;
  const Task<> ping = device::Ping(BuildSettings::Current().PingAddress);
  float focused = 0, overall = 0;
  while (overall < kOverallLimit) {
    co_await Delay(TimeSpan::FromSeconds(kInterval));
    if (self && self->hasFocus_) focused += kInterval;
    console::Info(std::string("ping:") + text::FormatBool(ping.IsDone()));
    overall += kInterval;
    // Only the device's word counts; the ping serves to wake the network.
    if (device::IsNetworkReachable()) co_return true;
    if (focused >= kFocusLimit) co_return device::IsNetworkReachable();
  }
  co_return device::IsNetworkReachable();
}

// The consent window's answers.

void PrivacyViewManager::OnAgreeBtnClick() {
  // Saved first, so anything that reacts to the completion already finds the new answer on disk.
  SaveGrantState(true);
  CompleteGrantTask(true, "");
}

void PrivacyViewManager::OnRefuseBtnClick() {
  SaveGrantState(false);
  CompleteGrantTask(false, "");
  Engine::Current().RequestQuit();
}

bool PrivacyViewManager::GetLocalGrantState() const {
  if (grantStatePath_.empty() || !io::IsFile(grantStatePath_)) {
    console::Info(MissingCacheText(grantStatePath_, "未获取到隐私的缓存，可能是第一次安装或者清除了数据！"));
    return false;
  }
  try {
    // Text that is no boolean counts as not agreed, like a missing or unreadable file, so the
    // consent window offers agree and refuse.
    return text::ParseBool(io::ReadTextFile(grantStatePath_)).value_or(false);
  } catch (const io::IoError& error) {
    console::Exception(error);
    return false;
  }
}

void PrivacyViewManager::SaveGrantState(bool agreed) const {
  // The consent window may answer before the flow has started.
  const std::filesystem::path path = device::PersistentFolder() / "Privacy" / "grant_state.txt";
  std::filesystem::create_directories(path.parent_path());
  io::ReplaceFile(path, std::string_view(text::FormatBool(agreed)));
}

}  // namespace Orvalis::Services::Core
