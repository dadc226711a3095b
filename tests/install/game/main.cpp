// Starts a host from the installed hosts: the sandbox's device, native side and web views, the desktop's text shaping
// and painter, and the templates of both asset folders, and loads a game-logic module. Exits with 1 if a piece does
// not do its part.
#include <cstdio>
#include <filesystem>

#include "desktop/paint/painter.h"
#include "desktop/paint/text_shaper.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/io/file.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/hot_update/module.h"
#include "orvalis/platform/register.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/ui/host/draw_list.h"
#include "sandbox/device/device.h"
#include "sandbox/native/native_side.h"
#include "sandbox/web_view/web_views.h"

namespace {

bool Fails(const char* what) {
  std::fprintf(stderr, "installed_game: %s\n", what);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace Orvalis;
  if (argc != 2) return Fails("name the data folder");
  Runtime runtime;
  const auto device = sandbox::Device::Install(argv[1]);
  const auto nativeSide = sandbox::NativeSide::Install();
  BuildSettings::Install({});
  assets::AddResourceRoot(ORVALIS_ASSETS);
  assets::AddResourceRoot(ORVALIS_SANDBOX_ASSETS);
  sandbox::WebViews::Install();
  RegisterPlatform();
  const auto shaper = desktop::MakeTextShaper();
  ui::SetTextShaper(shaper);

  bool failed = false;
  const auto shaped = shaper->Shape({.Runs = {{.Text = "Orvalis 你好 Xin chào"}}, .FontSize = 20});
  if (shaped->Size.x <= 0 || shaped->Characters.size() != 19) failed = Fails("the text was not shaped");

  Engine engine;
  engine.Start("Installed", [] {
    // The library's template and the sandbox's, each from its own installed folder.
    assets::RequireResource<SceneObject>("AccountSdkPrefabs/AccountsCanvas");
    assets::RequireResource<SceneObject>("Sandbox/WebView");
  });
  engine.Frame(TimeSpan::FromSeconds(1.0 / 60));
  const desktop::Picture picture = desktop::Paint(*ui::CurrentDrawList());
  if (picture.Width != 1280 || picture.Height != 720) failed = Fails("the screen was not painted");

  try {
    hot_update::LoadModule(io::ReadFile(INSTALLED_MODULE), "InstalledModule");
  } catch (const hot_update::ModuleLoadError& error) {
    failed = Fails(Describe(error).c_str());
  }
  if (failed) return 1;
  std::puts("The installed hosts shaped a text and painted a frame, and the library's types reached a module.");
}
