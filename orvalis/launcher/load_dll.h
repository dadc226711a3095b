#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/json/field.h"
#include "orvalis/framework/debug/debug_options.h"
#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/scene/scene_object.h"
#include "orvalis/platform/ui/graphics/text.h"

namespace Launch {

/// The program's entry, placed in the first scene. When it starts it starts the SDK, asks the remote configuration
/// where the patch lies, brings the stored patch up to date, loads the game-logic module from it or, without a usable
/// patch, from the packaged content, loads the supplementary metadata and the content catalog, and opens the first
/// game scene, which ends the launcher. Main thread only.
///
/// Its object has a child "logo" with a graphic, which a Debug build colours: red when it runs the local patch without
/// asking for a new one, green otherwise.
class ORVALIS_API LoadDll : public Orvalis::Component {
 public:
  static constexpr const char* kModuleFolder = "Assets/HotUpdateBuildCache/HotfixSourceData/";
  static constexpr const char* kFirstScene = "SceneTest";
  /// The preference that the developer options' "Hotfix本地" sets. Only whether it exists matters.
  static constexpr std::string_view kLocalPatchKey = brinnet::DebugOptions::kHotfixLocalKey;

  /// Shown in Debug builds only, with one line of progress per metadata module.
  Orvalis::Handle<Orvalis::ui::Text> debugGameText;
  Orvalis::Handle<Orvalis::SceneObject> greenGameTip;
  Orvalis::Handle<Orvalis::SceneObject> age12Tip;

  /// The whole start: `OrvalisSDK::Init`, the patch location from `OrvalisSDK::FetchServerDynamicConfig`, then
  /// `StartWithPatchLocation`. The task fails if the SDK cannot start, and then nothing is downloaded or opened. The
  /// component runs it unwatched when it starts, so that failure goes to the runtime's error sink.
  Orvalis::Task<> CheckHotUpdate();

  /// Steps of the start from where the patch location is known: the patch name from the version record, the Debug
  /// rules, then the download, unless the local patch is to be run, and `StartFromPatch`. An empty `url` cannot be
  /// asked, which is logged, and the start goes on with what is stored. Without a version record, or with a damaged
  /// one, the error is logged and the packaged module starts.
  void StartWithPatchLocation(std::string url);

  /// Fire and forget: one conditional download of `url` into the stored patch `filename` (see `DownloadPatch`), then
  /// `onComplete`, once, whatever the outcome. What `onComplete` throws is logged. The patch must be for this game,
  /// which the id of the service's game configuration names (before the service has started, the packaged distribution
  /// configuration's), at the version of the version record. A name that leads out of the patches' folder, by its text
  /// or through a symbolic link on the way, is logged and nothing is downloaded, and so is a build that names no game
  /// or has no version record.
  void CheckoutHotfix(std::string url, std::string filename, std::function<void()> onComplete);

  /// Loads the module from the stored patch of that name if there is one, and else from the packaged content, and goes
  /// on with `LoadHotDll`. The patch's signature is checked again here, against the bytes that are loaded, and so are
  /// its number and the game and version that it is for (see `PatchTerms`); once its module has started, it is the
  /// newest patch accepted. A stored patch that cannot be loaded is logged and deleted, and the packaged module starts
  /// instead; a missing packaged module is logged, and nothing starts. A name that leads out of the patches' folder, by
  /// its text or through a symbolic link, the patch's own included, is logged and not read, and the packaged module
  /// starts.
  void StartFromPatch(const std::string& patchName);

  /// Loads the module image, the supplementary metadata and the content catalog, and then the first scene, whatever
  /// became of the catalog. Throws `hot_update::ModuleLoadError`, before anything else, if the image cannot be loaded.
  void LoadHotDll(Orvalis::ByteView bytes);

  /// Hands the metadata of each module of the build's list to the runtime, in order, blocking. A missing asset or a
  /// code other than `Ok` is logged, and the next module follows.
  void LoadMetadataForAOT();

  /// Replaces every scene, the launcher's too. A failure is logged.
  static void LoadScene(std::string sceneName);

  /// version + "/Android/" joined as a path with `filename`.
  static std::string CombineHotfixPath(const std::string& filename, const std::string& version);

  static constexpr auto kFields = std::tuple{Orvalis::json::Field("debugGameText", &LoadDll::debugGameText),
                                             Orvalis::json::Field("greenGameTip", &LoadDll::greenGameTip),
                                             Orvalis::json::Field("age12Tip", &LoadDll::age12Tip)};

 protected:
  void OnStart() override;

 private:
  void StartFromPackage();
  void SetLogoColor(Orvalis::ui::Color color);
};

}  // namespace Launch
