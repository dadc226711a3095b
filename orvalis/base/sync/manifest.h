#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"

namespace Orvalis::sync {

inline constexpr std::string_view kManifestFile = "manifest.json";

struct ORVALIS_API FileEntry {
  /// Relative to the folder, with "/" or "\" between its parts. It comes from a server, so it may lead anywhere.
  std::string path;
  /// Hexadecimal, in either case.
  std::string md5;

  static constexpr auto kFields =
      std::tuple{json::Field("path", &FileEntry::path), json::Field("md5", &FileEntry::md5)};
};

/// Every file of a folder on a content server.
struct ORVALIS_API Manifest {
  std::vector<FileEntry> files;

  static constexpr auto kFields = std::tuple{json::Field("files", &Manifest::files).Required()};
};

/// Throws `io::IoError` or `json::Error`, the latter also for a document without a list: taking that for an empty list
/// would wipe the folder.
ORVALIS_API Manifest ReadManifest(const std::filesystem::path& file);

}  // namespace Orvalis::sync
