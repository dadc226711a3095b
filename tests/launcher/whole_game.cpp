#include "tests/launcher/whole_game.h"

#include "orvalis/platform/ui/graphics/image.h"

namespace Orvalis::test {
namespace {

CoreOptions WithBuild(CoreOptions options, const GameBuild& build) {
  build.AddTo(options.Bridge.Common.Settings);
  return options;
}

}  // namespace

WholeGame::WholeGame(CoreOptions options, crypto::Ed25519KeyPair key)
    : GameBuild(std::move(key)), SdkGame(WithBuild(std::move(options), static_cast<const GameBuild&>(*this))) {
  Backend().Configuration.Set("Hotfix", "cdn", PatchUrl());
  Mount();
}

std::filesystem::path WholeGame::StoredPatch() const { return DataFolder() / "persistent" / "patches" / kPatchName; }

Handle<Launch::LoadDll> WholeGame::Launch() {
  Console().Clear();
  const auto root = SceneObject::Create("Launcher");
  logo = SceneObject::Create("logo", root);
  logo->AddComponent<ui::Image>();
  const auto launcher = root->AddComponent<Launch::LoadDll>();
  launcher->debugGameText = SceneObject::Create("Progress", root)->AddComponent<ui::Text>();
  return launcher;
}

void WholeGame::Restart() {
  TestCore::Restart();
  Mount();
  AccountViews::Install(views);
  TestBridge::Start();
}

}  // namespace Orvalis::test
