#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/sync/download.h"
#include "orvalis/base/sync/manifest.h"

namespace HostCommon::Utils {

/// Keeps a local folder equal to one on a content server, by that folder's manifest. The work is done on the pool, with
/// one attempt for each download. Two syncs of one folder must not overlap.
struct ORVALIS_API FileSync {
  static constexpr std::string_view kManifestFile = Orvalis::sync::kManifestFile;
  static std::filesystem::path kClientRootDir();

  /// Syncs `remoteFolder` below `syncLocalRoot` and gives the files that were downloaded; none if the manifest cannot
  /// be had, or if the folder leads out of the root, by its name or through a symbolic link (see `io::IsInsideOnDisk`).
  /// Fails, with nothing deleted, if the manifest does not parse.
  static Orvalis::Task<std::vector<std::filesystem::path>> RefreshUseSvrFolder(std::string cdnUrl,
                                                                               std::string remoteFolder,
                                                                               std::filesystem::path syncLocalRoot);

  /// True if the file is in place, new or unchanged. A failure is logged and leaves the old file.
  static Orvalis::Task<bool> Download(std::string url, std::filesystem::path localfile, bool checkEtag);

  /// True if the file was downloaded; false if it was up to date or the download failed.
  static Orvalis::Task<bool> downloadFileIfMD5NotMatch(std::string fileUrl, std::filesystem::path localName,
                                                       std::string md5);

  /// Joins two or three parts with exactly one "/" between them.
  static std::string Combine(const auto&... uris) { return Orvalis::sync::Combine(uris...); }
};

}  // namespace HostCommon::Utils
