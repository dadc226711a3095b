#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/launcher/launcher_fixture.h"
#include "tests/launcher/sdk/sdk_game.h"

namespace Orvalis::test {

/// A game that starts as a player's does: the launcher wakes in the first scene, starts the SDK on the sandbox
/// backend, whose configurator says where the patch lies, and goes on from there.
class WholeGame : public GameBuild, public SdkGame {
 public:
  explicit WholeGame(CoreOptions options = LauncherOptions(),
                     crypto::Ed25519KeyPair key = crypto::GenerateEd25519KeyPair());

  /// Where the configurator says the patch lies.
  std::string PatchUrl() {
    return std::string("https://") + sandbox::Backend::kHost + Backend().Patches.Url(kPatchName);
  }
  std::filesystem::path StoredPatch() const;
  std::vector<sandbox::Request> PatchRequests() { return Server().Requests("/cdn/*"); }

  /// Places the launcher in a scene, as the first scene holds it; it starts with the next frame. The console then
  /// holds the lines of this start only.
  Handle<Launch::LoadDll> Launch();

  /// Brings all up afresh on the same data, in this process, where a module once loaded stays. The backend keeps what
  /// it knows.
  void Restart();

  Handle<SceneObject> logo;
};

}  // namespace Orvalis::test
