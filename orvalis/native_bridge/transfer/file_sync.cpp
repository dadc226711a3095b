#include "orvalis/native_bridge/transfer/file_sync.h"

#include <algorithm>
#include <optional>

#include "orvalis/base/io/path.h"
#include "orvalis/base/text/format.h"
#include "orvalis/native_bridge/transfer/http_transfer.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"

namespace CoreKit::Util {
namespace {

using namespace Orvalis;
namespace fs = std::filesystem;

constexpr int kManifestAttempts = 3;
constexpr int kFileAttempts = 2;

constexpr sync::Fetcher kFetcher{
    .Download = [](std::string url, fs::path file) { return HttpDownload::Download(url, file, false, kFileAttempts); },
    .Log = console::Info};

std::optional<sync::Manifest> TryReadManifest(const fs::path& file) {
  try {
    return sync::ReadManifest(file);
  } catch (const std::exception& error) {
    console::Info("[FileSync]Failed parsing manifest");
    console::Exception(error);
    return std::nullopt;
  }
}

void DeleteUnlistedAloud(const fs::path& folder, const sync::Manifest& manifest) {
  console::Info("[FileSync]deleting existing files in [" + folder.string() + "]");
  sync::DeleteUnlisted(folder, manifest, [](const fs::path& file) { console::Info("Delete: " + file.string()); });
  console::Info("[FileSync]delete done");
}

FileSync::Results ByPath(const std::vector<sync::FileOutcome>& outcomes) {
  FileSync::Results results;
  for (const auto& [file, result] : outcomes) {
    if (!results.try_emplace(file, result).second) {
      throw ArgumentError("The manifest lists '" + file.string() + "' twice.");
    }
  }
  return results;
}

}  // namespace

fs::path FileSync::kClientRootDir() { return device::PersistentFolder(); }

Task<FileSync::Results> FileSync::SyncFileWithServer(std::string remoteUrl, std::string syncFolder) {
  co_await SwitchTo(Context::Pool);
  const fs::path folder = Combine(kClientRootDir().native(), syncFolder);
  const fs::path localManifest = folder / kManifestFile;
  const std::string remoteRoot = Combine(remoteUrl, syncFolder);
  console::Info("[FileSync]Starting sync: " + remoteRoot + " to " + folder.string());

  Results results;
  // The folder's name is joined to the persistent folder, so a link in its place could lead the deletions out of it.
  if (!io::IsInsideOnDisk(kClientRootDir(), folder, io::FinalLink::Followed)) {
    console::Error("[FileSync]" + folder.string() + " leads out of its folder, so it is not synced.");
    co_return results;
  }
  if (co_await HttpDownload::Download(Combine(remoteRoot, kManifestFile), localManifest, true, kManifestAttempts)) {
    const auto manifest = TryReadManifest(localManifest);
    if (!manifest) co_return results;
    console::Info(text::Format("[FileSync]Syncing {0} files", manifest->files.size()));
    DeleteUnlistedAloud(folder, *manifest);
    results = ByPath(co_await sync::UpdateFiles(kFetcher, remoteRoot, folder, *manifest));
  }
  console::Info("[FileSync]Sync done");
  co_return results;
}

Task<std::vector<fs::path>> FileSync::Refresh(std::string remoteUrl, std::string syncFolder) {
  std::vector<fs::path> downloaded;
  for (const auto& [file, result] : co_await SyncFileWithServer(remoteUrl, syncFolder).Anywhere()) {
    if (result == FileSyncResult::Downloaded) downloaded.emplace_back(file);
  }
  co_return downloaded;
}

bool FileSync::IsSyncSuccessful(const Results& result) {
  return !result.empty() &&
         std::ranges::none_of(result, [](const auto& file) { return file.second == FileSyncResult::DownloadFailed; });
}

}  // namespace CoreKit::Util
