// A host: what it installs, in which order, and how it runs frames and paints them.
#include "docs/examples/host.h"

#include "desktop/paint/text_shaper.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/assets/content/content.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/register.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/scene/template.h"
#include "orvalis/platform/ui/host/draw_list.h"
#include "orvalis/platform/ui/host/input.h"
#include "sandbox/device/device.h"
#include "sandbox/native/native_side.h"
#include "sandbox/web_view/web_views.h"

namespace Orvalis::examples {

using namespace std::chrono_literals;

desktop::Picture RunHost(const std::filesystem::path& dataFolder, const std::filesystem::path& contentFolder,
                         const std::string& firstScreen) {
  // [start]
  Runtime runtime;  // First, on the thread that is to be the main thread.
  const auto device = sandbox::Device::Install(dataFolder);
  const auto nativeSide = sandbox::NativeSide::Install();
  BuildSettings::Install(BuildSettings{});  // A game fills in its endpoints, pins and keys.

  assets::AddResourceRoot(ORVALIS_ASSETS);  // The game defines both from the package's variables.
  assets::AddResourceRoot(ORVALIS_SANDBOX_ASSETS);
  assets::SetContentFolder(contentFolder);  // What orvalis-pack packed.
  sandbox::WebViews::Install();
  RegisterPlatform();
  ui::SetTextShaper(desktop::MakeTextShaper());

  Engine engine;  // After the runtime, and ended before it.
  engine.Start({}, [&] { Instantiate(LoadTemplate(firstScreen, "First.json")); });
  // [/start]

  // [frame]
  ui::SendPointerDown({640, 360});  // Input goes in between frames.
  ui::SendPointerUp({640, 360});
  engine.Frame(16ms);
  const desktop::Picture picture = desktop::Paint(*ui::CurrentDrawList());
  // [/frame]
  return picture;
}

}  // namespace Orvalis::examples
