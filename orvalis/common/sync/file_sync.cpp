/*
 * Syncs in a fixed order: the manifest is downloaded, unlisted files are deleted, then the listed
 * ones are updated. The folder sync and the single-file update both hand `kFetcher` to the `sync`
 * library, so transfers come back through `FileSync::Download`. There an exception becomes a log
 * line and `false`, and one failed transfer does not throw through the sync.
 */
#include "orvalis/common/sync/file_sync.h"

#include "orvalis/base/io/path.h"
#include "orvalis/base/sync/folder.h"
#include "orvalis/base/text/format.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"

namespace HostCommon::Utils {
namespace {

using namespace Orvalis;
namespace fs = std::filesystem;
using sync::FileSyncResult;

// The `false` leaves out the ETag check, which in these functions only the manifest's own download
// asks for.
constexpr sync::Fetcher kFetcher{
    .Download = [](std::string url, fs::path file) { return FileSync::Download(url, file, false); },
    .Log = console::Info};

}  // namespace

fs::path FileSync::kClientRootDir() { return device::PersistentFolder(); }

Task<std::vector<fs::path>> FileSync::RefreshUseSvrFolder(std::string cdnUrl, std::string remoteFolder,
                                                          fs::path syncLocalRoot) {
  co_await SwitchTo(Context::Pool);
  const fs::path folder = Combine(syncLocalRoot.native(), remoteFolder);
  const std::string remoteRoot = Combine(cdnUrl, remoteFolder);
  std::vector<fs::path> downloaded;
  // The folder's name is joined to the root, so a link in its place could lead the deletions out of it.
  if (!io::IsInsideOnDisk(syncLocalRoot, folder, io::FinalLink::Followed)) {
    console::Error(text::Format("[FileSync]{0} leads out of its folder, so it is not synced.", folder.string()));
    co_return downloaded;
  }
  // A failure ends the sync before the deletion, so an unreachable server costs no local files. An
  // unchanged manifest counts as success, and the files are still updated.
  if (!co_await Download(Combine(remoteRoot, kManifestFile), folder / kManifestFile, true)) co_return downloaded;

  const sync::Manifest manifest = sync::ReadManifest(folder / kManifestFile);
  sync::DeleteUnlisted(folder, manifest);
  for (const auto& [file, result] : co_await sync::UpdateFiles(kFetcher, remoteRoot, folder, manifest)) {
    if (result == FileSyncResult::Downloaded) downloaded.push_back(file);
  }
  co_return downloaded;
}

// Parameters are taken by value, as a coroutine may outlive its caller's arguments. `url` is
// copied, not moved, since the log line needs it after a failure.
Task<bool> FileSync::Download(std::string url, fs::path localfile, bool checkEtag) {
  try {
    co_await sync::Download(url, std::move(localfile), checkEtag).Anywhere();
    co_return true;
  } catch (const std::exception& error) {
    console::Info(text::Format("Download {0}:{1}", url, error));
    co_return false;
  }
}

Task<bool> FileSync::downloadFileIfMD5NotMatch(std::string fileUrl, fs::path localName, std::string md5) {
  co_return co_await sync::UpdateFile(kFetcher, fileUrl, localName, md5).Anywhere() == FileSyncResult::Downloaded;
}

}  // namespace HostCommon::Utils
