// The least a host does: a runtime, the build settings, the library's assets and an engine that runs a scene.
#include <cstdio>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/register.h"
#include "orvalis/platform/scene/engine.h"

int main() {
  using namespace Orvalis;
  Runtime runtime;
  BuildSettings::Install({});
  assets::AddResourceRoot(ORVALIS_ASSETS);
  RegisterPlatform();

  Engine engine;
  engine.Start("First", [] {
    SceneObject::Create("Player");
    // A template of the library's, read with its theme; a screen to show it on is the device's, which comes later.
    assets::RequireResource<SceneObject>("AccountSdkPrefabs/AccountsCanvas");
  });
  for (int frame = 0; frame < 3; ++frame) engine.Frame(TimeSpan::FromSeconds(1.0 / 60));
  std::puts("The first scene ran three frames.");
}
