#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/sync/manifest.h"
#include "orvalis/base/text/enum.h"

/// The steps that make a local folder equal to one on a content server. Nothing outside the local folder is touched,
/// whatever the manifest says. Two syncs of one folder must not overlap.
namespace Orvalis::sync {

/// How many files one sync works on at a time. Each holds a socket and an open file, of which a process has few.
inline constexpr std::size_t kMostUpdatesAtOnce = 16;

ORVALIS_ENUM(FileSyncResult, std::int32_t, UpToDate, Downloaded, DownloadFailed);

/// How a module downloads and logs. Both are called on pool threads, side by side.
struct ORVALIS_API Fetcher {
  /// Whether the file has arrived.
  Task<bool> (*Download)(std::string url, std::filesystem::path file);
  void (*Log)(std::string_view line);
};

struct ORVALIS_API FileOutcome {
  std::filesystem::path File;
  FileSyncResult Result;
};

/// Deletes the files below `folder` that are not listed, and tells `onDelete` of each beforehand. Manifests and emptied
/// folders stay. It blocks, and throws if a file cannot be deleted.
ORVALIS_API void DeleteUnlisted(const std::filesystem::path& folder, const Manifest& manifest,
                                const std::function<void(const std::filesystem::path&)>& onDelete = {});

/// Downloads `url` unless `file` has that digest and is no symbolic link. The old file stays until the new one is
/// whole, and the task fails only if the file cannot be read or replaced. What arrives is not compared with `md5`: the
/// next sync does that.
ORVALIS_API Task<FileSyncResult> UpdateFile(Fetcher fetcher, std::string url, std::filesystem::path file,
                                            std::string md5);

/// `UpdateFile` for all entries, side by side; the outcomes are in the order in which they came about. An entry that
/// does not lead to a file below `folder`, by its name or through a symbolic link on the way, counts as a failed
/// download. The links are looked at as the sync starts (see `io::IsInsideOnDisk`). A listed file that is itself a link
/// is replaced by what is downloaded, and its target stays as it was. The first failure in the manifest's order is
/// reported once every entry has ended.
ORVALIS_API Task<std::vector<FileOutcome>> UpdateFiles(Fetcher fetcher, std::string remoteRoot,
                                                       std::filesystem::path folder, Manifest manifest);

}  // namespace Orvalis::sync
