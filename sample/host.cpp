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

Host::Host(const Options& options) : device_(sandbox::Device::Install(std::filesystem::absolute(options.Data))) {
  device_->Edit([&](sandbox::DeviceFacts& facts) {
    facts.Locale = options.Locale;
    facts.Folders.Packaged = SAMPLE_PACKAGED;
  });
  if (options.Portrait) device_->Turn(ScreenOrientation::Portrait);
  const auto nativeSide = sandbox::NativeSide::Install();
  sandbox::Channel::Install(*nativeSide);
  sandbox::SystemServices::Install(*nativeSide);
  BuildSettings::Install(Settings());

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
