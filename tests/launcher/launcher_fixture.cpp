#include "tests/launcher/launcher_fixture.h"

#include "orvalis/base/io/file.h"
#include "orvalis/native_bridge/config/sdk_config_manager.h"
#include "orvalis/platform/assets/content/content.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/ui/graphics/image.h"
#include "tests/support/test_content.h"
#include "tools/pack/content_packer.h"

namespace Orvalis::test {
namespace {

namespace fs = std::filesystem;

std::string ModuleImage(GameBuild::Module module) {
  switch (module) {
    case GameBuild::Module::Packaged:
      return io::ReadTextFile(GAME_MODULE_PACKAGED);
    case GameBuild::Module::Patched:
      return io::ReadTextFile(GAME_MODULE_PATCHED);
    case GameBuild::Module::Failing:
      return io::ReadTextFile(GAME_MODULE_FAILING);
    case GameBuild::Module::NotAModule:
      break;
  }
  return "a text where the module belongs";
}

/// A metadata record, as the build writes one, for the module `name`.
std::string Metadata(const std::string& name) {
  return std::string("ORVMETA\x01", 8) + static_cast<char>(name.size()) + '\0' + name + "any payload";
}

}  // namespace

GameBuild::GameBuild(crypto::Ed25519KeyPair key) : key(std::move(key)), temp_(std::in_place), folder_(temp_->Path()) {}

GameBuild::GameBuild(const fs::path& dataFolder, crypto::Ed25519KeyPair key)
    : key(std::move(key)), folder_(dataFolder / "build") {}

void GameBuild::Mount() {
  if (packaged_.empty()) {
    packaged_ =
        PackFiles(folder_ / "package", {{kModuleFile, ModuleImage(Module::Packaged)},
                                        {"Assets/HotUpdateBuildCache/HotfixSourceData/Core.bytes", Metadata("Core")},
                                        {"Assets/HotUpdateBuildCache/HotfixSourceData/Damaged.bytes", "no metadata"},
                                        {"Scenes/SceneTest.template.json", R"({"children": [{"name": "Board"}]})"},
                                        {"content.json", R"({"rules": [{"path": "Scenes/SceneTest.template.json",
                                                             "address": "SceneTest"}]})"}});
    SetVersionRecord(R"("version": "1.0")");
  }
  assets::AddResourceRoot(folder_ / "resources");
  assets::SetContentFolder(packaged_);
}

void GameBuild::AddTo(BuildSettings& settings, const std::string& moduleName) const {
  settings.PatchPublicKey = key.PublicKey;
  settings.GameModuleName = moduleName;
  settings.MetadataModuleNames = {"Core", "Damaged", "Absent"};
}

void GameBuild::SetVersionRecord(const std::string& members) {
  io::ReplaceFile(folder_ / "resources" / "VersionConfig.asset.json", R"({"$type": "VersionConfig", )" + members + "}");
}

void GameBuild::RemoveVersionRecord() { fs::remove(folder_ / "resources" / "VersionConfig.asset.json"); }

std::string GameBuild::PackPatch(Module module, std::uint64_t sequence) {
  return PackPatch(module, sequence, key.PrivateKey);
}

std::string GameBuild::PackPatch(Module module, std::uint64_t sequence, const assets::BundleTarget& target) {
  return PackPatch(module, sequence, key.PrivateKey, kModuleFile, target);
}

std::string GameBuild::PackPatch(Module module, std::uint64_t sequence, ByteView signer, const std::string& file,
                                 const assets::BundleTarget& target) {
  const fs::path folder = folder_ / "patch";
  fs::remove_all(folder);
  io::ReplaceFile(folder / file, ModuleImage(module));
  tools::PackPatch(folder, folder_ / "hotfix", signer, sequence, target);
  return io::ReadTextFile(folder_ / "hotfix");
}

LauncherGame::LauncherGame() { Boot(); }

LauncherGame::LauncherGame(fs::path dataFolder, crypto::Ed25519KeyPair key)
    : GameBuild(dataFolder, std::move(key)), engine(dataFolder) {
  Boot();
}

void LauncherGame::Boot() {
  Mount();
  BuildSettings settings;
  AddTo(settings, moduleName);
  settings.MaxPatchSize = maxPatchSize;
  BuildSettings::Install(std::move(settings));
  // The packaged configuration, which the service would start with, names the game.
  const auto config = std::make_shared<CoreKit::Config::GameConfig>();
  config->Id = game;
  CoreKit::Config::SdkConfigManager::SetGameConfig(config);
  engine->Start();
}

void LauncherGame::Restart() {
  engine.Restart();
  backend.Connect();
  Boot();
}

fs::path LauncherGame::StoredPatch() const { return engine.DataFolder() / "persistent" / "patches" / kPatchName; }

Handle<Launch::LoadDll> LauncherGame::Launch(const std::string& url) {
  engine.Console().Clear();  // So that the console holds this start only.
  const auto root = SceneObject::Create("Launcher");
  logo = SceneObject::Create("logo", root);
  logo->AddComponent<ui::Image>();
  const auto launcher = root->AddComponent<Launch::LoadDll>();
  launcher->SetEnabled(false);
  launcher->debugGameText = SceneObject::Create("Progress", root)->AddComponent<ui::Text>();
  launcher->StartWithPatchLocation(url);
  return launcher;
}

std::string LauncherGame::RunToScene() { return test::RunToScene(engine); }

std::string RunToScene(TestEngine& engine) {
  ConsoleLog& console = engine.Console();
  engine.RunUntil(
      [&] { return engine->SceneName() == "SceneTest" || console.Contains("The packaged module cannot be loaded"); });
  std::string module;
  for (const std::string& line : console.Infos()) {
    if (line.starts_with("The game logic starts: ")) module = line.substr(line.find(": ") + 2);
  }
  return module;
}

}  // namespace Orvalis::test
