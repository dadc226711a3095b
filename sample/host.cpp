#include "sample/host.h"

#include <fstream>

#include "desktop/paint/text_shaper.h"
#include "orvalis/accounts/views/register.h"
#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/base/io/file.h"
#include "orvalis/launcher/components.h"
#include "orvalis/launcher/load_dll.h"
#include "orvalis/launcher/version.h"
#include "orvalis/native_bridge/register.h"
#include "orvalis/platform/assets/content/content.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/render/components.h"
#include "orvalis/platform/simulation/components.h"
#include "orvalis/platform/ui/components.h"
#include "orvalis/service_core/register.h"
#include "sample/settings.h"
#include "sandbox/channel/channel.h"
#include "sandbox/device/system_services.h"
#include "sandbox/web_view/web_views.h"

namespace Orvalis::sample {
namespace {

using sandbox::AnnouncementService;

/// As the packaged common configuration names it.
constexpr const char* kGameName = "demo";

std::vector<AnnouncementService::Notice> Notices(const DeviceLocale& locale) {
  const DateTime now = DateTimeOffset::UtcNow().UtcDateTime();
  const DateTimeOffset yesterday(now.AddDays(-1)), tomorrow(now.AddDays(1));
  if (locale.Culture.starts_with("zh")) {
    return {{.Title = "服务器维护", .Payload = "周四凌晨两点至四点维护服务器。", .Kind = 2, .Since = yesterday},
            {.Title = "欢迎来到月下群山", .Payload = "新的山谷已经开放。", .Kind = 1, .Since = yesterday},
            {.Title = "春节活动", .Payload = "明天开始。", .Kind = 1, .Since = tomorrow}};
  }
  return {{.Title = "Server upkeep",
           .Payload = "The servers rest on Thursday from 2 to 4 am.",
           .Kind = 2,
           .Since = yesterday},
          {.Title = "Welcome to Moonlit Hills", .Payload = "A new valley has opened.", .Kind = 1, .Since = yesterday},
          {.Title = "Spring festival", .Payload = "It begins tomorrow.", .Kind = 1, .Since = tomorrow}};
}

}  // namespace

sandbox::Consent HostConsent(const DeviceLocale& locale) {
  if (locale.Culture.starts_with("zh")) return sandbox::ChineseConsent();
  return locale.Culture.starts_with("vi") ? sandbox::VietnameseConsent() : sandbox::EnglishConsent();
}

Host::Host(const Options& options)
    : clock_(std::make_shared<SkippingClock>(std::filesystem::absolute(options.Data) / "clock")),
      device_(sandbox::Device::Install(std::filesystem::absolute(options.Data))) {
  device_->Edit([&](sandbox::DeviceFacts& facts) {
    facts.Locale = options.Locale;
    facts.Folders.Packaged = SAMPLE_PACKAGED;
  });
  if (options.Portrait) device_->Turn(ScreenOrientation::Portrait);
  const sandbox::Authority root;
  backend_.emplace(runtime_.GetClock(), root);
  backend_->KeepAccountsIn(std::filesystem::absolute(options.Data) / "backend");
  backend_->Connect();
  // They take identity numbers and names, which go only over TLS.
  baseServers_.emplace(runtime_.GetClock(), kGameName, root);
  baseServers_->Connect();
  realNames_.emplace(baseServers_->Sdk);
  // Made-up people whom the identity check knows: a child born on 2012-01-01 and an adult born on 1990-01-01.
  realNames_->Know(kChildIdNumber, {"林小雨", 1325376000, sandbox::RealNameService::Verdict::Verified});
  realNames_->Know(kAdultIdNumber, {"林大山", 631152000, sandbox::RealNameService::Verdict::Verified});
  if (options.Faults)
    backend_->Server().Disturb(*options.Faults, options.FaultPercent / 100.0, std::chrono::milliseconds(1500));
  if (!options.Secrets.empty()) {
    // Each token reaches the file at once, so that a process killed at any point leaves none unlisted.
    sandbox::WatchTokens([file = std::make_shared<std::ofstream>(options.Secrets, std::ios::app)](
                             const std::string& token) { *file << token << '\n'
                                                               << std::flush; });
  }
  BuildSettings settings = Settings();
  settings.Pins.Domains.push_back(sandbox::Backend::kHost);
  settings.Pins.TrustedRootCertHashes.push_back(root.Thumbprint());

  const auto nativeSide = sandbox::NativeSide::Install();
  sandbox::ChannelBehaviour channel;
  channel.ProtocolsJson = backend_->Agreements.Publish(HostConsent(options.Locale));
  sandbox::Channel::Install(*nativeSide, std::move(channel));
  sandbox::SystemServices::Install(*nativeSide, {.FilesFolder = std::filesystem::absolute(options.Data) / "files"});
  BuildSettings::Install(std::move(settings));

  assets::AddResourceRoot(LIBRARY_RESOURCES);
  assets::AddResourceRoot(SANDBOX_RESOURCES);
  assets::AddResourceRoot(SAMPLE_RESOURCES);
  assets::SetContentFolder(SAMPLE_CONTENT);
  PublishGame(options.Locale);
  PublishRealNameRules();
  sandbox::WebViews::Install();

  render::RegisterComponents();
  simulation::RegisterComponents();
  ui::RegisterComponents();
  ui::SetTextShaper(desktop::MakeTextShaper());
  CoreKit::RegisterNativeBridge();
  Services::Core::RegisterServiceCore();
  Services::Accounts::Sdk::UI::RegisterAccountViews();
  Launch::RegisterComponents();
}

void Host::Launch() {
  engine_.Start("Launcher", [] { Instantiate(assets::RequireResource<SceneObject>("Launcher")); });
}

void Host::PublishGame(const DeviceLocale& locale) {
  const auto version = brinnet::VersionManager::Instance().Config();
  if (!version) throw Error("The sample's resources hold no version record.");
  const std::string patch = Launch::LoadDll::CombineHotfixPath("hotfix", version->Version);
  const auto built = io::LastWriteTimeUtc(SAMPLE_PATCH);
  if (!built) throw Error("The build has made no patch: " SAMPLE_PATCH);
  backend_->Patches.Publish(patch, io::ReadTextFile(SAMPLE_PATCH), DateTimeOffset(*built).ToUnixTimeSeconds());
  backend_->Configuration.Set("Hotfix", "cdn",
                              std::string("https://") + sandbox::Backend::kHost + backend_->Patches.Url(patch));
  for (auto& notice : Notices(locale)) backend_->Announcements.Publish(std::move(notice));
}

void Host::PublishRealNameRules() {
  ruleFolders_.emplace(backend_->Server(), kGameName);
  const std::string rules = io::ReadTextFile(SAMPLE_RULES);
  ruleFolders_->PutRules(
      crypto::EncryptDesText(R"({"Channel2RealNameConfig": {"official": )" + rules + "}}", SAMPLE_RULE_KEY, ""));
  ruleFolders_->PutHolidays(R"({"VacationDays": [], "WorkingDays": []})");
}

}  // namespace Orvalis::sample
