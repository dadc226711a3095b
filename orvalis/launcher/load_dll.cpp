#include "orvalis/launcher/load_dll.h"

#include <fmt/core.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "orvalis/base/io/file.h"
#include "orvalis/base/io/path.h"
#include "orvalis/launcher/internal/patch_download.h"
#include "orvalis/launcher/internal/patch_terms.h"
#include "orvalis/launcher/sdk/orvalis_sdk.h"
#include "orvalis/launcher/sdk/orvalis_service.h"
#include "orvalis/launcher/version.h"
#include "orvalis/native_bridge/config/sdk_config_manager.h"
#include "orvalis/platform/assets/content/bundle.h"
#include "orvalis/platform/assets/content/content.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/device/preferences.h"
#include "orvalis/platform/hot_update/metadata.h"
#include "orvalis/platform/hot_update/module.h"
#include "orvalis/platform/ui/graphics/graphic.h"

namespace Launch {
namespace {

using namespace Orvalis;
namespace fs = std::filesystem;

/// None if the name, which comes from the version record, or a link on the way leads out of the patches' folder.
std::optional<fs::path> StoredPatch(const std::string& patchName, io::FinalLink final) {
  // The patches' folder may itself be a link, so it is measured from the persistent folder too.
  const fs::path persistent = device::PersistentFolder();
  auto patch = io::ResolveInsideOnDisk(persistent / "patches", patchName, final);
  if (!patch || !io::IsInsideOnDisk(persistent, *patch, final)) return std::nullopt;
  return patch;
}

std::string ModuleAddress() { return LoadDll::kModuleFolder + BuildSettings::Current().GameModuleName + ".dll.bytes"; }

std::string MetadataAddress(const std::string& module) { return LoadDll::kModuleFolder + module + ".bytes"; }

Bytes ReadModule(const assets::Bundle& patch) {
  const auto asset = patch.Read(ModuleAddress());
  if (!asset) throw KeyNotFoundError(fmt::format("The patch holds no \"{}\".", ModuleAddress()));
  return *asset->Content();
}

/// The game and the version whose patches this build takes: the id of the game configuration that the service runs
/// with, or, before it has started, of the packaged one that it starts with, since its remote configuration says where
/// the patch lies; and the version of the version record, which names the patch too.
assets::BundleTarget ThisBuild() {
  const auto service = Generated::OrvalisSdkClient::OrvalisService::Sdk();
  const auto game = service ? service->Config() : CoreKit::Config::SdkConfigManager::gameConfig();
  if (!game || game->Id.empty()) {
    throw InvalidOperationError("The game configuration names no game (its \"id\"), and a patch must be for one.");
  }
  const auto version = brinnet::VersionManager::Instance().Config();
  if (!version) {
    throw InvalidOperationError("There is no version record \"VersionConfig\", and a patch must be for one.");
  }
  return {.Game = game->Id, .Version = version->Version};
}

/// None, with the reason in the log, where the build does not say which game and version its patches are for.
std::optional<PatchTerms> TermsOf(const std::string& patchName) {
  try {
    return PatchTerms::OfBuild(patchName, ThisBuild());
  } catch (const std::exception& error) {
    console::Error(fmt::format("No patch \"{}\" can be taken: {}", patchName, error.what()));
    return std::nullopt;
  }
}

Task<> CheckOut(std::string url, std::optional<fs::path> file, std::optional<PatchTerms> terms,
                std::function<void()> onComplete) {
  if (file && terms) co_await DownloadPatch(url, *std::move(file), *std::move(terms));
  try {
    onComplete();
  } catch (const std::exception& error) {
    console::Error(fmt::format("Download {}:{}", url, error.what()));
  }
}

void LogFailure(std::string_view what, const std::exception& error) {
  console::Error(fmt::format("{}: {}", what, error.what()));
}

Task<> CheckHotUpdateOf(Handle<LoadDll> launcher) {
  OrvalisSDK& sdk = OrvalisSDK::Instance();
  co_await sdk.Init();
  std::string url = co_await sdk.FetchServerDynamicConfig();
  // The scene may have gone while the SDK started.
  if (launcher) launcher->StartWithPatchLocation(std::move(url));
}

}  // namespace

void LoadDll::OnStart() { CheckHotUpdate().Forget(); }

Task<> LoadDll::CheckHotUpdate() { return CheckHotUpdateOf(Handle<LoadDll>(this)); }

void LoadDll::StartWithPatchLocation(std::string url) {
  std::shared_ptr<const brinnet::VersionConfig> config;
  try {
    config = brinnet::VersionManager::Instance().Config();
  } catch (const std::exception& error) {
    LogFailure("The version record cannot be read", error);
  }
  if (!config) {
    console::Error(
        "There is no version record \"VersionConfig\", so no patch can be named. The packaged module starts.");
    return StartFromPackage();
  }
  const std::string patchName = CombineHotfixPath("hotfix", config->Version);
  const bool isDebug = config->ReleaseType == brinnet::ReleaseType::Debug;
  if (debugGameText) debugGameText->Object().SetActive(isDebug);

  if (isDebug && preferences::Has(kLocalPatchKey)) {
    SetLogoColor({1, 0, 0, 1});
    return StartFromPatch(patchName);
  }
  if (isDebug) SetLogoColor({0, 1, 0, 1});
  CheckoutHotfix(std::move(url), patchName, [self = Handle<LoadDll>(this), patchName] {
    if (self) self->StartFromPatch(patchName);
  });
}

void LoadDll::CheckoutHotfix(std::string url, std::string filename, std::function<void()> onComplete) {
  auto file = StoredPatch(filename, io::FinalLink::Replaced);
  if (!file) {
    console::Error(fmt::format("The patch \"{}\" would lie outside its folder, so none is downloaded.", filename));
  }
  auto terms = file ? TermsOf(filename) : std::nullopt;
  CheckOut(std::move(url), std::move(file), std::move(terms), std::move(onComplete)).Forget();
}

void LoadDll::StartFromPatch(const std::string& patchName) {
  const auto stored = StoredPatch(patchName, io::FinalLink::Followed);
  if (!stored) {
    console::Error(fmt::format("The patch \"{}\" would lie outside its folder, so it is not read.", patchName));
    return StartFromPackage();
  }
  if (!io::IsFile(*stored)) return StartFromPackage();
  const fs::path& patch = *stored;
  // A build that cannot say whom its patches are for takes none, and leaves the stored one for a build that can.
  const auto terms = TermsOf(patchName);
  if (!terms) return StartFromPackage();
  try {
    // It must bear the signature of the build's key, be for this game and version, and be no older than the newest
    // patch accepted.
    const assets::Bundle bundle(patch, terms->PublicKey, terms->ToLoad());
    LoadHotDll(ReadModule(bundle));
    // The download recorded it already; a stored patch that started is recorded too, where the record was lost.
    terms->Record.Accept(*bundle.Stamp());
    return;
  } catch (const std::exception& error) {
    LogFailure(fmt::format("The stored patch {} cannot be loaded, so it is deleted", patch.string()), error);
  }
  std::error_code ignored;
  fs::remove(patch, ignored);
  StartFromPackage();
}

void LoadDll::StartFromPackage() {
  const auto load = assets::LoadAsset<assets::TextAsset>(ModuleAddress());
  load.OnCompleted([self = Handle<LoadDll>(this)](const assets::AssetHandle<assets::TextAsset>& done) {
    const auto module = done.Result();
    if (!module) {
      console::Error(fmt::format("The packaged module cannot be loaded: {}", done.ErrorText()));
    } else if (self) {
      try {
        self->LoadHotDll(module->Content());
      } catch (const std::exception& error) {
        LogFailure("The packaged module cannot be loaded", error);
      }
    }
    done.Release();
  });
}

void LoadDll::LoadHotDll(ByteView bytes) {
  hot_update::LoadModule(bytes, BuildSettings::Current().GameModuleName);
  LoadMetadataForAOT();
  assets::LoadCatalog(assets::ContentFolder() / assets::CatalogFile::kName).OnCompleted([](const auto& catalog) {
    if (catalog.Status() != assets::LoadStatus::Succeeded) {
      console::Error(fmt::format("The content catalog cannot be loaded: {}", catalog.ErrorText()));
    }
    LoadScene(kFirstScene);
  });
}

void LoadDll::LoadMetadataForAOT() {
  for (const std::string& module : BuildSettings::Current().MetadataModuleNames) {
    const std::string address = MetadataAddress(module);
    if (debugGameText) debugGameText->SetText("load asset: " + address);
    const auto load = assets::LoadAsset<assets::TextAsset>(address);
    if (const auto metadata = load.Wait()) {
      const auto code = hot_update::LoadMetadataForAotModule(metadata->Content(), hot_update::MetadataMode::SuperSet);
      if (code != hot_update::MetadataLoadCode::Ok) console::Error(fmt::format("LoadMetadataForAOTAssembly: {}", code));
    } else {
      console::Error(fmt::format("The metadata of {} cannot be loaded: {}", module, load.ErrorText()));
    }
    load.Release();
  }
}

void LoadDll::LoadScene(std::string sceneName) {
  assets::LoadScene(sceneName).OnCompleted([sceneName](const auto& scene) {
    if (scene.Status() != assets::LoadStatus::Succeeded) {
      console::Error(fmt::format("The scene {} cannot be opened: {}", sceneName, scene.ErrorText()));
    }
  });
}

std::string LoadDll::CombineHotfixPath(const std::string& filename, const std::string& version) {
  return (fs::path(version + "/Android/") / filename).generic_string();
}

void LoadDll::SetLogoColor(ui::Color color) {
  const auto logo = Object().Find("logo");
  const auto graphic = logo ? logo->GetComponent<ui::Graphic>() : Handle<ui::Graphic>();
  if (graphic) graphic->SetColor(color);
}

}  // namespace Launch
