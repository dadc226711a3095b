#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/sync/download.h"
#include "orvalis/base/sync/folder.h"
#include "orvalis/base/text/ordered_map.h"

namespace CoreKit::Util {

using Orvalis::sync::FileSyncResult;

/// Keeps a folder of the persistent folder equal to one on a content server, by that folder's manifest. The work is
/// done on the pool. Two syncs of one folder must not overlap.
struct ORVALIS_API FileSync {
  /// By local path, in the order in which the files were done.
  using Results = Orvalis::OrderedMap<std::string, FileSyncResult>;

  static constexpr std::string_view kManifestFile = Orvalis::sync::kManifestFile;
  static std::filesystem::path kClientRootDir();

  /// Empty, with nothing deleted, if the manifest cannot be had or does not parse, or if the folder leads out of the
  /// persistent folder, by its name or through a symbolic link (see `io::IsInsideOnDisk`). Fails if a file cannot be
  /// deleted or replaced, and with `ArgumentError` if the manifest lists one twice.
  static Orvalis::Task<Results> SyncFileWithServer(std::string remoteUrl, std::string syncFolder);

  /// Syncs, and gives the files that were downloaded.
  static Orvalis::Task<std::vector<std::filesystem::path>> Refresh(std::string remoteUrl, std::string syncFolder);

  /// False also for an empty result.
  static bool IsSyncSuccessful(const Results& result);

  /// Joins two or three parts with exactly one "/" between them.
  static std::string Combine(const auto&... uris) { return Orvalis::sync::Combine(uris...); }
};

}  // namespace CoreKit::Util
