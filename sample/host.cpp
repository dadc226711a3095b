/*
 * Builds the surroundings of the library in one constructor, from the device and the servers to
 * the settings, resources and launcher, and leaves only the first scene to a separate launch. The
 * order carries the dependencies: the stage supplies the connection settings, which go into the
 * build settings and the channel, and the resource roots must stand before the game is published,
 * since its version record is read from them.
 */
#include "sample/host.h"

#include <fstream>

#include "desktop/paint/text_shaper.h"
#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/base/io/file.h"
#include "orvalis/launcher/load_dll.h"
#include "orvalis/launcher/register.h"
#include "orvalis/launcher/version.h"
#include "orvalis/platform/assets/content/content.h"
#include "orvalis/platform/assets/resources.h"
#include "sample/settings.h"
#include "sandbox/channel/channel.h"
#include "sandbox/device/system_services.h"
#include "sandbox/web_view/web_views.h"

namespace Orvalis::sample {
namespace {

/// As the packaged common configuration names it.
constexpr const char* kGameName = "demo";

/// The sample's files beside its real-name rules.
std::filesystem::path ConfigFile(const std::string& name) {
  return std::filesystem::path(SAMPLE_RULES).parent_path() / name;
}

/// The announcements that the backend serves in the device's language.
std::string NoticesFile(const std::string& culture) {
  // Tested first, because a culture such as zh-TW also starts with "zh" and would otherwise get
  // the other file.
  if (sandbox::WritesTraditionalChinese(culture)) return "notices-zh-TW.json";
  return culture.starts_with("zh") ? "notices-zh.json" : "notices-en.json";
}

/// Its calendar is set wrong from the start if the options say so, before anything reads it.
std::shared_ptr<SkippingClock> DeviceClock(const Options& options) {
  auto clock = std::make_shared<SkippingClock>(std::filesystem::absolute(options.Data) / "clock");
  // A calendar change that is tied to a step is not applied here.
  if (options.Calendar && !options.Calendar->FromStep) clock->SetCalendar(options.Calendar->By);
  return clock;
}

}  // namespace

sandbox::Consent HostConsent(const DeviceLocale& locale) { return sandbox::ConsentIn(locale.Culture); }

// Members are built in the order of their declaration, so the runtime, which is not listed here,
// already exists with this clock when the log and the device are made.
Host::Host(const Options& options)
    : options_(options),
      clock_(DeviceClock(options)),
      log_(std::make_shared<LibraryLog>(options.Pictures / "library.log", options.Verbose)),
      device_(sandbox::Device::Install(std::filesystem::absolute(options.Data),
                                       [log = log_](console::LogType type, std::string_view message,
                                                    std::string_view stack) { log->Print(type, message, stack); })) {
  device_->Edit([&](sandbox::DeviceFacts& facts) {
    facts.Locale = options.Locale;
    facts.Folders.Packaged = SAMPLE_PACKAGED;
  });
  if (options.Portrait) device_->Turn(ScreenOrientation::Portrait);
  // A server's clock is not the phone's.
  stage_.emplace(clock_->TrueClock(), std::filesystem::absolute(options.Data) / "backend", kGameName);
  PublishPeople();
  // The option is a percentage and the server takes a share: 25 becomes 0.25.
  if (options.Faults)
    Backend().Server().Disturb(*options.Faults, options.FaultPercent / 100.0, std::chrono::milliseconds(1500));
  // The file is opened for appending, so tokens listed by earlier runs stay in it.
  if (!options.Secrets.empty()) {
    // Each token reaches the file at once, so that a process killed at any point leaves none unlisted.
    sandbox::WatchTokens([file = std::make_shared<std::ofstream>(options.Secrets, std::ios::app)](
                             const std::string& token) { *file << token << '\n'
                                                               << std::flush; });
  }
  stage_->PublishConsent(HostConsent(options.Locale));
  // Comes from the stage, so the stage must exist by now. It is used three times: applied
  // directly, filled into the build settings, and read for the channel's protocols.
  const sandbox::ConnectionSettings connection = stage_->Connection();
  connection.Apply();
  BuildSettings settings = Settings();
  connection.Fill(settings);

  // The channel and the system services are both installed on this object, so it comes before
  // them.
  const auto nativeSide = sandbox::NativeSide::Install();
  sandbox::ChannelBehaviour channel;
  channel.ProtocolsJson = connection.ProtocolsJson;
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

  RegisterLauncher();
  ui::SetTextShaper(desktop::MakeTextShaper());
  engine_.emplace();
}

// The callback makes the scene's content from the "Launcher" resource, which the constructor's
// resource roots must be able to supply.
void Host::Launch() {
  engine_->Start("Launcher", [] { Instantiate(assets::RequireResource<SceneObject>("Launcher")); });
}

// Both checks come before the first publication, so a missing record or patch throws with nothing
// of the game published. The patch goes out under the version that the packaged record names.
void Host::PublishGame(const DeviceLocale& locale) {
  const auto version = brinnet::VersionManager::Instance().Config();
  if (!version) throw Error("The sample's resources hold no version record.");
  if (!io::IsFile(SAMPLE_PATCH)) throw Error("The build has made no patch: " SAMPLE_PATCH);
  stage_->PublishPatchFile(version->Version, SAMPLE_PATCH);
  stage_->Publish(sandbox::Publication::Read(ConfigFile(NoticesFile(locale.Culture))));
}

// The file's text is spliced in unparsed, so it must be a complete JSON value by itself. A file
// holding {} gives {"Channel2RealNameConfig": {"official": {}}}, which is then encrypted as a
// whole.
void Host::PublishRealNameRules() {
  const std::string rules = io::ReadTextFile(SAMPLE_RULES);
  stage_->PutRealNameRules(
      crypto::EncryptDesText(R"({"Channel2RealNameConfig": {"official": )" + rules + "}}", SAMPLE_RULE_KEY, ""));
}

void Host::PublishPeople() {
  // Made-up people whom the identity check knows: a child born on 2012-01-01 and an adult born on 1990-01-01.
  stage_->RealNames().Know(kChildIdNumber, {"林小雨", 1325376000, sandbox::RealNameService::Verdict::Verified});
  // The birth date is in seconds since 1970, at midnight UTC. The seventh to fourteenth digits of
  // the identity number spell the same day, here 19900101, so a change to one calls for a change
  // to the other.
  stage_->RealNames().Know(kAdultIdNumber, {"林大山", 631152000, sandbox::RealNameService::Verdict::Verified});
}

}  // namespace Orvalis::sample
