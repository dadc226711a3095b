#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "orvalis/base/crypto/ed25519.h"
#include "orvalis/launcher/load_dll.h"
#include "sandbox/backend/patch_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backend.h"
#include "tests/support/test_engine.h"

namespace Orvalis::test {

inline constexpr const char* kPatchName = "1.0/Android/hotfix";
/// 2024-03-01 00:00:00 UTC, before the engine's clock.
inline constexpr std::int64_t kPublished = 1709251200;

/// A game that ships a packaged module and finds its patch at the backend: the launcher's start, as a test runs it.
class LauncherGame {
 public:
  enum class Module { Packaged, Patched, Failing, NotAModule };

  LauncherGame();
  /// Another start of a game whose data lies in that folder.
  LauncherGame(std::filesystem::path dataFolder, crypto::Ed25519KeyPair key);

  /// The version record, as JSON members.
  void SetVersionRecord(const std::string& members);
  void RemoveVersionRecord();

  /// A patch with that module, signed by the build's key or by `signer`, at its address or at `file`.
  std::string PackPatch(Module module);
  std::string PackPatch(Module module, ByteView signer, const std::string& file = kModuleFile);

  static constexpr const char* kModuleFile = "Assets/HotUpdateBuildCache/HotfixSourceData/GameLogic.dll.bytes";

  /// Where the launcher asks for the patch.
  std::string PatchUrl() const { return std::string("https://") + sandbox::Backend::kHost + patches.Url(kPatchName); }
  std::filesystem::path StoredPatch() const;

  /// Places the launcher in a scene and starts it from the patch location. The logo is coloured at once. The console
  /// then holds the lines of this start only.
  Handle<Launch::LoadDll> Launch(const std::string& url);
  Handle<Launch::LoadDll> Launch() { return Launch(PatchUrl()); }
  /// Runs frames until the first game scene is open, or the start has ended without one. Gives the module that ran,
  /// if any.
  std::string RunToScene();

  void Restart();

  const crypto::Ed25519KeyPair key;
  TestEngine engine;
  TestBackend backend{engine};
  sandbox::PatchHost& patches = backend.Patches;
  Handle<SceneObject> logo;

  /// What the build settings name the module, from the next start on.
  std::string moduleName = "GameLogic";

 private:
  void Boot();

  TempFolder temp_;
  /// What the game's build made, beside the data of a given folder, so that a killed process leaves nothing behind.
  std::filesystem::path build_;
  std::filesystem::path packaged_;
};

}  // namespace Orvalis::test
