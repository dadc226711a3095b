#include "sample/host.h"

#include "desktop/paint/text_shaper.h"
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

sandbox::Consent HostConsent(const DeviceLocale& locale) {
  if (locale.Culture.starts_with("zh")) return sandbox::ChineseConsent();
  return locale.Culture.starts_with("vi") ? sandbox::VietnameseConsent() : sandbox::EnglishConsent();
}

Host::Host(const Options& options) : device_(sandbox::Device::Install(std::filesystem::absolute(options.Data))) {
  device_->Edit([&](sandbox::DeviceFacts& facts) {
    facts.Locale = options.Locale;
    facts.Folders.Packaged = SAMPLE_PACKAGED;
  });
  if (options.Portrait) device_->Turn(ScreenOrientation::Portrait);
  const sandbox::Authority root;
  backend_.emplace(runtime_.GetClock(), root);
  backend_->Connect();
  BuildSettings settings = Settings();
  settings.Pins.Domains.push_back(sandbox::Backend::kHost);
  settings.Pins.TrustedRootCertHashes.push_back(root.Thumbprint());

  const auto nativeSide = sandbox::NativeSide::Install();
  sandbox::ChannelBehaviour channel;
  channel.ProtocolsJson = backend_->Agreements.Publish(HostConsent(options.Locale));
  sandbox::Channel::Install(*nativeSide, std::move(channel));
  sandbox::SystemServices::Install(*nativeSide);
  BuildSettings::Install(std::move(settings));

  assets::AddResourceRoot(LIBRARY_RESOURCES);
  assets::AddResourceRoot(SAMPLE_RESOURCES);
  assets::SetContentFolder(SAMPLE_CONTENT);
  sandbox::WebViews::Install();

  render::RegisterComponents();
  simulation::RegisterComponents();
  ui::RegisterComponents();
  ui::SetTextShaper(desktop::MakeTextShaper());
  CoreKit::RegisterNativeBridge();
  Services::Core::RegisterServiceCore();
}

}  // namespace Orvalis::sample
