#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "orvalis/base/crypto/ed25519.h"
#include "orvalis/launcher/load_dll.h"
#include "orvalis/platform/assets/content/bundle.h"
#include "orvalis/platform/build_settings.h"
#include "sandbox/backend/patch_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backend.h"
#include "tests/support/test_engine.h"

namespace Orvalis::test {

inline constexpr const char* kPatchName = "1.0/Android/hotfix";
/// The game that the build's configuration names, as the test bridge's does.
inline constexpr const char* kGame = "demo";
/// 2024-03-01 00:00:00 UTC, before the engine's clock.
inline constexpr std::int64_t kPublished = 1709251200;

/// What a game's build made: the packaged content with its module and metadata, the version record, and the key that
/// signs its patches. It packs the content when it is first mounted.
class GameBuild {
 public:
  enum class Module { Packaged, Patched, Failing, NotAModule };

  static constexpr const char* kModuleFile = "Assets/HotUpdateBuildCache/HotfixSourceData/GameLogic.dll.bytes";

  /// In a folder of its own.
  explicit GameBuild(crypto::Ed25519KeyPair key = crypto::GenerateEd25519KeyPair());
  /// Beside the data of `dataFolder`, so that a killed process leaves nothing behind.
  GameBuild(const std::filesystem::path& dataFolder, crypto::Ed25519KeyPair key);

  /// The version record, as JSON members.
  void SetVersionRecord(const std::string& members);
  void RemoveVersionRecord();

  /// A patch with that module and number, for this game at version 1.0 or for `target`, signed by the build's key or
  /// by `signer`, at its address or at `file`.
  std::string PackPatch(Module module, std::uint64_t sequence = 1);
  std::string PackPatch(Module module, std::uint64_t sequence, const assets::BundleTarget& target);
  std::string PackPatch(Module module, std::uint64_t sequence, ByteView signer, const std::string& file = kModuleFile,
                        const assets::BundleTarget& target = {kGame, "1.0"});

  /// The launcher's build settings: the patch key, the module's name and the metadata of three modules, of which one
  /// loads, one is damaged and one is missing.
  void AddTo(BuildSettings& settings, const std::string& moduleName = "GameLogic") const;
  /// Makes the current runtime find the version record and the packaged content.
  void Mount();

  const crypto::Ed25519KeyPair key;

 private:
  std::optional<TempFolder> temp_;
  std::filesystem::path folder_;
  std::filesystem::path packaged_;
};

/// A game that ships a packaged module and finds its patch at the backend: the launcher's start from the patch
/// location on, as a test runs it.
class LauncherGame : public GameBuild {
 public:
  LauncherGame();
  /// Another start of a game whose data lies in that folder.
  LauncherGame(std::filesystem::path dataFolder, crypto::Ed25519KeyPair key);

  /// Where the launcher asks for the patch.
  std::string PatchUrl() const { return std::string("https://") + sandbox::Backend::kHost + patches.Url(kPatchName); }
  std::filesystem::path StoredPatch() const;

  /// Places the launcher in a scene and starts it from the patch location, without the SDK: the component is disabled,
  /// so that it does not start by itself. The logo is coloured at once. The console then holds the lines of this
  /// start only.
  Handle<Launch::LoadDll> Launch(const std::string& url);
  Handle<Launch::LoadDll> Launch() { return Launch(PatchUrl()); }
  /// Runs frames until the first game scene is open, or the start has ended without one. Gives the module that ran,
  /// if any.
  std::string RunToScene();

  void Restart();

  TestEngine engine;
  TestBackend backend{engine};
  sandbox::PatchHost& patches = backend.Patches;
  Handle<SceneObject> logo;

  /// What the build settings name the module, the largest patch they allow and the game that the packaged
  /// configuration names, from the next start on.
  std::string moduleName = "GameLogic";
  std::uint64_t maxPatchSize = BuildSettings().MaxPatchSize;
  std::string game = kGame;

 private:
  void Boot();
};

/// Runs frames until the first game scene is open, or the start has ended without one. Gives the module that ran, if
/// any, as it tells the console.
std::string RunToScene(TestEngine& engine);

}  // namespace Orvalis::test
