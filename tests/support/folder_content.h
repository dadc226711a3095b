#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "orvalis/base/io/file.h"

namespace Orvalis::test {

/// Every file below `folder`, hidden ones included, by its relative name.
inline std::map<std::string, std::string> FolderContent(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& found : std::filesystem::recursive_directory_iterator(folder)) {
    if (!found.is_directory()) files[found.path().lexically_relative(folder)] = io::ReadTextFile(found);
  }
  return files;
}

/// Whether any file below `folder` holds `secret`, byte for byte as it stands on the disk.
inline bool StoredInTheClear(const std::filesystem::path& folder, const std::string& secret) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(file), {}};
    if (content.find(secret) != std::string::npos) return true;
  }
  return false;
}

}  // namespace Orvalis::test
